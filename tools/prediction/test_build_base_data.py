#!/usr/bin/env python3
"""Checks of build-base-data on small made-up inputs (no downloads):
    python3 tools/prediction/test_build_base_data.py
"""

import collections
import importlib.machinery
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("build_base_data",
                                               os.path.join(HERE, "build-base-data"))
_spec = importlib.util.spec_from_loader("build_base_data", _loader)
tool = importlib.util.module_from_spec(_spec)
_loader.exec_module(tool)


def words_of(line):
    return [[word for word, _ in run] for run in tool.runs(line)]


class Runs(unittest.TestCase):
    def test_breaks(self):
        cases = [
            ("Ich weiß, dass du kommst.", [["Ich", "weiß", "dass", "du", "kommst"]]),
            ("Er kam. Sie ging", [["Er", "kam"], ["Sie", "ging"]]),
            ("Die 3D-Umgebung ist neu", [["Die"], ["ist", "neu"]]),
            ("Er sagte: „Nein“ und ging", [["Er", "sagte"], ["Nein"], ["und", "ging"]]),
            ("Das (kleine) Haus", [["Das"], ["kleine"], ["Haus"]]),
            ("A und B sind x", [["und"], ["sind"]]),
            ("", []),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(words_of(line), expected)

    def test_sentence_starts(self):
        runs = list(tool.runs("Heute regnet es. Morgen nicht"))
        flags = [(word, start) for run in runs for word, start in run]
        self.assertEqual(flags, [("Heute", True), ("regnet", False), ("es", False),
                                 ("Morgen", True), ("nicht", False)])


class Sources(unittest.TestCase):
    def test_dictionary_sentences(self):
        line = ("Absicht {f} | Absichten {pl} | in der Absicht, etw. zu tun | Das war nicht "
                "meine Absicht. | Ich wollte nicht [ugs.] stören.; Geh lieber! :: intention | "
                "intentions | It was not my intention.")
        self.assertEqual(list(tool.trans_sentences(line)),
                         ["Das war nicht meine Absicht.", "Ich wollte nicht  stören."])
        self.assertEqual(list(tool.trans_sentences("# Version :: devel")), [])
        self.assertEqual(list(tool.trans_sentences("Ohne Trenner.")), [])

    def test_fortune_entries_join_wrapped_lines(self):
        text = "Wer zuletzt lacht,\nlacht am besten.\n%\n\n%\nNoch einer.\n"
        self.assertEqual(list(tool.fortune_entries(text)),
                         ["Wer zuletzt lacht, lacht am besten.", "Noch einer."])

    def test_fortune_files_keep_held_out_apart(self):
        names = ["zitate.u8", "witze.u8", "asciiart.u8", "namen.u8", "witze", "sprueche.u8"]
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            for name in names:
                open(os.path.join(folder, name), "w").close()
            training, held_out = tool.fortune_files(folder)
        self.assertEqual(training, ["namen.u8", "zitate.u8"])
        self.assertEqual(held_out, ["sprueche.u8", "witze.u8"])

    def test_held_out_runs_never_count(self):
        counter = tool.PairCounter(excluded={("ich", "bin", "da")})
        counter.add_line("ich bin da. Ich bin hier.")
        self.assertEqual(counter.pairs, collections.Counter({("ich", "bin"): 1,
                                                             ("bin", "hier"): 1}))
        self.assertEqual(counter.followed, collections.Counter({"ich": 1, "bin": 1}))
        # Seen again: counts once.
        counter.add_line("Ich bin hier!")
        self.assertEqual(counter.pairs[("ich", "bin")], 1)

    def test_variants_only_where_asked(self):
        counter = tool.PairCounter()
        counter.add_line("Das Haus steht.", variants=False)
        self.assertEqual(counter.variants, collections.Counter())
        counter.add_line("Ein Haus fällt.")
        self.assertEqual(counter.variants, collections.Counter({"Haus": 1, "fällt": 1}))


class WrittenForms(unittest.TestCase):
    def test_choice_of_case(self):
        onboard = {"Haus": 900, "haus": 5, "Bitte": 400, "bitte": 100, "Essen": 900,
                   "essen": 100, "Danke": 50}
        dasher = collections.Counter({"Wiese": 3, "wiese": 1})
        dictionary = {"danke", "Frettchen", "hallo", "Hallo"}
        subtitles = {"haus", "bitte", "essen", "danke", "frettchen", "hallo", "okay"}
        forms = tool.written_forms(onboard, dasher, dictionary, subtitles)
        cases = {
            "haus": "Haus",      # the capital far more frequent
            "bitte": "bitte",    # a subtitle word, lower-case a fifth of the top or more
            "essen": "Essen",    # lower-case below a fifth
            "danke": "danke",    # the dictionary has only the lower-case form
            "wiese": "Wiese",    # from Dasher where Onboard has nothing
            "frettchen": "Frettchen",  # the dictionary has only the capital
            "hallo": "hallo",    # the dictionary has both
            "okay": "okay",      # nobody knows it
        }
        for key, form in cases.items():
            with self.subTest(word=key):
                self.assertEqual(forms[key], form)


class Build(unittest.TestCase):
    def setUp(self):
        self.args = dict(
            subtitles=["ich", "bin", "haus", "scheiße"],
            onboard={"Haus": 50, "Garten": 40, "Baum": 40, "ich": 10},
            dasher_variants=collections.Counter(),
            dasher_pairs=collections.Counter({("ich", "bin"): 3, ("bin", "haus"): 1,
                                              ("ich", "garten"): 2, ("zaun", "ich"): 5}),
            dasher_followed=collections.Counter({"ich": 6, "bin": 1, "zaun": 5}),
            dictionary=set(), offensive={"scheiße"}, max_words=10, max_pairs=10, min_pair=2)

    def entries(self, text):
        return [line.split("\t") for line in text.splitlines() if not line.startswith("#")]

    def test_file(self):
        text, n_words, n_pairs = tool.build(**self.args)
        self.assertTrue(text.startswith("# Zeigwort-Grunddaten 1\n# Beschreibung: "))
        count = lambda rank: str(round(tool.ZIPF_C / (rank + tool.ZIPF_K)))
        self.assertEqual(self.entries(text), [
            ["W", "ich", count(1)],
            ["W", "bin", count(2)],
            ["W", "Haus", count(3)],
            ["W", "scheiße", count(4), "!"],
            # then the Onboard words, by count and then alphabetically
            ["W", "Baum", count(5)],
            ["W", "Garten", count(6)],
            # seen twice or more, both words listed; scaled to the first word's count
            ["P", "ich", "bin", str(round(int(count(1)) * 3 / 6))],
            ["P", "ich", "Garten", str(round(int(count(1)) * 2 / 6))],
        ])
        self.assertEqual((n_words, n_pairs), (6, 2))

    def test_limits(self):
        self.args.update(max_words=2, min_pair=1)
        text, n_words, n_pairs = tool.build(**self.args)
        ich, bin_ = (round(tool.ZIPF_C / (rank + tool.ZIPF_K)) for rank in (1, 2))
        self.assertEqual(self.entries(text), [
            ["W", "ich", str(ich)],
            ["W", "bin", str(bin_)],
            ["P", "ich", "bin", str(round(ich * 3 / 6))],
        ])
        self.assertEqual((n_words, n_pairs), (2, 1))

    def test_same_inputs_same_bytes(self):
        first = tool.build(**self.args)[0]
        # Another insertion order of the same inputs.
        self.args["onboard"] = dict(reversed(list(self.args["onboard"].items())))
        self.args["dasher_pairs"] = collections.Counter(
            dict(reversed(list(self.args["dasher_pairs"].items()))))
        self.assertEqual(tool.build(**self.args)[0], first)


if __name__ == "__main__":
    unittest.main()
