#include "platform/desktop/x11texttyper.h"
#include "platform/desktop/xtestlibrary.h"

#include <QMap>

// Xlib comes after Qt, whose headers use names Xlib defines as macros.
#include "platform/desktop/x11errortrap.h"
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
// The typographic keysyms some layouts use, besides the usual sets.
#define XK_PUBLISHING
#define XK_LATIN9
#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Between two chunks of borrowed characters, so that applications have read the first
// mapping before the same keycodes get other characters: an application that read it late
// would take the first chunk's keys for the second chunk's characters.
constexpr int ChunkPauseMs = 500;

struct FreeKeyboard {
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};

// The keysyms that only press a modifier, and may be held for another key's level without
// side effects (unlike Control or Alt, which make shortcuts of keys).
constexpr KeySym LevelModifierKeysyms[] = {XK_Shift_L, XK_Shift_R, XK_ISO_Level3_Shift,
                                           XK_ISO_Level5_Shift};

// Older keysyms of typographic characters that layouts use in place of the Unicode ones.
struct LegacyKeysym {
    KeySym keysym;
    char32_t codePoint;
};
constexpr LegacyKeysym LegacyKeysyms[] = {
    {XK_EuroSign, 0x20ac},
    {XK_enspace, 0x2002},
    {XK_emspace, 0x2003},
    {XK_emdash, 0x2014},
    {XK_endash, 0x2013},
    {XK_ellipsis, 0x2026},
    {XK_leftsinglequotemark, 0x2018},
    {XK_rightsinglequotemark, 0x2019},
    {XK_leftdoublequotemark, 0x201c},
    {XK_rightdoublequotemark, 0x201d},
    {XK_singlelowquotemark, 0x201a},
    {XK_doublelowquotemark, 0x201e},
    {XK_dagger, 0x2020},
    {XK_doubledagger, 0x2021},
    {XK_trademark, 0x2122},
    {XK_OE, 0x152},
    {XK_oe, 0x153},
    {XK_Ydiaeresis, 0x178},
};

// The keysym that types `codePoint` wherever a key has it alone.
KeySym KeysymFor(char32_t codePoint) {
    if (codePoint == U'\n')
        return XK_Return;
    if (codePoint == U'\t')
        return XK_Tab;
    // Latin-1 keysyms are their code points (the blank is XK_space, U+00A0 XK_nobreakspace).
    if ((codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff))
        return codePoint;
    return 0x01000000 + codePoint;
}

// The character a keysym types, or nothing for keys that type none (or none this knows).
std::optional<char32_t> CodePointOf(KeySym keysym) {
    if (keysym == XK_Return)
        return U'\n';
    if (keysym == XK_Tab)
        return U'\t';
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
        return char32_t(keysym);
    if (keysym >= 0x01000100 && keysym <= 0x0110ffff)
        return char32_t(keysym - 0x01000000);
    for (const LegacyKeysym& legacy : LegacyKeysyms)
        if (legacy.keysym == keysym)
            return legacy.codePoint;
    return std::nullopt;
}

bool Typable(char32_t codePoint) {
    // Blanks of every kind count as printable; a carriage return goes (a line break is one
    // Return).
    return codePoint == U'\n' || codePoint == U'\t' || QChar::isPrint(codePoint);
}

// The group of `key` that the keyboard's group selects, as XKB brings groups beyond the
// key's own into its range; nothing for keys without symbols.
std::optional<int> KeyGroup(XkbDescPtr keyboard, KeyCode key, int group) {
    const int groups = XkbKeyNumGroups(keyboard, key);
    if (groups == 0)
        return std::nullopt;
    if (group < groups)
        return group;
    const unsigned char info = XkbKeyGroupInfo(keyboard, key);
    switch (XkbOutOfRangeGroupAction(info)) {
    case XkbClampIntoRange:
        return groups - 1;
    case XkbRedirectIntoRange: {
        const int target = XkbOutOfRangeGroupNumber(info);
        return target < groups ? target : 0;
    }
    default:
        return group % groups;
    }
}

// The level the key type gives for the active modifiers.
int LevelFor(const XkbKeyTypeRec& type, unsigned int modifiers) {
    const unsigned int relevant = modifiers & type.mods.mask;
    for (int entry = 0; entry < type.map_count; ++entry)
        if (type.map[entry].active && type.map[entry].mods.mask == relevant)
            return type.map[entry].level;
    return 0;
}

// One character as the layout types it: the modifier keys held, then the key.
struct Stroke {
    KeyCode key = 0;
    std::vector<KeyCode> modifiers;
};

// How the active layout types each character it can: with as few modifiers as possible.
class LayoutStrokes {
public:
    LayoutStrokes(XkbDescPtr keyboard, int group, unsigned int lockedModifiers,
                  const QHash<unsigned long, unsigned char>& borrowed) {
        std::vector<bool> skip(256, false);
        for (const unsigned char key : borrowed)
            skip[key] = true;
        // The keys that hold a modifier a level needs, one per modifier bit.
        std::vector<std::pair<unsigned int, KeyCode>> modifierKeys;
        for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key) {
            const unsigned int bits = keyboard->map->modmap[key];
            if (skip[key] || std::popcount(bits) != 1)
                continue;
            const std::optional<int> keyGroup = KeyGroup(keyboard, KeyCode(key), group);
            if (!keyGroup)
                continue;
            const KeySym keysym = XkbKeySymEntry(keyboard, key, 0, *keyGroup);
            const bool levelModifier =
                std::find(std::begin(LevelModifierKeysyms), std::end(LevelModifierKeysyms),
                          keysym) != std::end(LevelModifierKeysyms);
            const bool known = std::any_of(modifierKeys.begin(), modifierKeys.end(),
                                           [&](const auto& pair) { return pair.first == bits; });
            if (levelModifier && !known)
                modifierKeys.emplace_back(bits, KeyCode(key));
        }
        // Every combination of them, fewest modifiers first.
        std::vector<unsigned int> combinations;
        for (unsigned int subset = 0; subset < (1U << modifierKeys.size()); ++subset)
            combinations.push_back(subset);
        std::stable_sort(combinations.begin(), combinations.end(), [](unsigned a, unsigned b) {
            return std::popcount(a) < std::popcount(b);
        });

        for (const unsigned int subset : combinations) {
            unsigned int modifiers = 0;
            std::vector<KeyCode> held;
            for (std::size_t index = 0; index < modifierKeys.size(); ++index)
                if (subset & (1U << index)) {
                    modifiers |= modifierKeys[index].first;
                    held.push_back(modifierKeys[index].second);
                }
            for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key) {
                if (skip[key] || keyboard->map->modmap[key] != 0)
                    continue;
                const std::optional<int> keyGroup = KeyGroup(keyboard, KeyCode(key), group);
                if (!keyGroup)
                    continue;
                const XkbKeyTypeRec& type = *XkbKeyKeyType(keyboard, key, *keyGroup);
                const int level = LevelFor(type, modifiers | lockedModifiers);
                if (level >= XkbKeyGroupWidth(keyboard, key, *keyGroup))
                    continue;
                const std::optional<char32_t> codePoint =
                    CodePointOf(XkbKeySymEntry(keyboard, key, level, *keyGroup));
                if (codePoint && !m_strokes.contains(*codePoint))
                    m_strokes.insert(*codePoint, Stroke{KeyCode(key), held});
            }
        }
    }

    [[nodiscard]] const Stroke* Find(char32_t codePoint) const {
        const auto found = m_strokes.constFind(codePoint);
        return found == m_strokes.constEnd() ? nullptr : &*found;
    }

private:
    QHash<char32_t, Stroke> m_strokes;
};

// Gives keycodes one character each (no character: their empty mapping), in one request per
// run of neighbouring keycodes: unused keycodes lie scattered on common keymaps, and one request
// over the keys between them would rewrite those through the core protocol, which loses their
// XKB levels. Two equal keysyms, so that the key types that very character
// at both levels (a single letter would be split into its lower and upper case), and one group,
// which XKB uses for every group of the layout.
void MapKeys(Display* display, const QMap<unsigned char, KeySym>& mapping) {
    auto it = mapping.constBegin();
    while (it != mapping.constEnd()) {
        const int first = it.key();
        std::vector<KeySym> keysyms;
        int next = first;
        while (it != mapping.constEnd() && it.key() == next) {
            keysyms.push_back(it.value());
            keysyms.push_back(it.value());
            ++next;
            ++it;
        }
        XChangeKeyboardMapping(display, first, 2, keysyms.data(), next - first);
    }
}

// The library was found before anything is typed.
void Tap(Display* display, const Stroke& stroke) {
    const XTestLibrary::FakeKeyEventFunction XTestFakeKeyEvent = XTestLibrary::FakeKeyEvent();
    if (!XTestFakeKeyEvent)
        return;
    for (const KeyCode modifier : stroke.modifiers)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, stroke.key, True, CurrentTime);
    XTestFakeKeyEvent(display, stroke.key, False, CurrentTime);
    for (auto modifier = stroke.modifiers.rbegin(); modifier != stroke.modifiers.rend(); ++modifier)
        XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
}

} // namespace

// The characters of a typing, how the layout types them, and how far the typing got.
struct X11TextTyper::Run {
    Run(std::vector<char32_t> typed, LayoutStrokes strokes)
        : characters(std::move(typed))
        , layout(std::move(strokes)) {}

    std::vector<char32_t> characters;
    LayoutStrokes layout;
    // Keycodes without symbols, for characters the layout lacks.
    std::vector<unsigned char> spare;
    std::size_t position = 0;
    bool capsLocked = false;
    // The next chunk's keycodes and its end, while the pause before it runs.
    QMap<unsigned char, KeySym> mapping;
    std::size_t end = 0;
};

X11TextTyper::X11TextTyper(Display* display, QObject* parent)
    : QObject(parent)
    , m_display(display) {
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(RestoreDelayMs);
    connect(&m_restoreTimer, &QTimer::timeout, this, &X11TextTyper::RestoreBorrowedKeys);
    m_chunkPause.setSingleShot(true);
    m_chunkPause.setInterval(ChunkPauseMs);
    connect(&m_chunkPause, &QTimer::timeout, this, &X11TextTyper::TypeChunks);
}

X11TextTyper::~X11TextTyper() {
    if (m_run && m_run->capsLocked) {
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, LockMask);
        XSync(m_display, False);
    }
    RestoreBorrowedKeys();
}

void X11TextTyper::RestoreBorrowedKeys() {
    m_restoreTimer.stop();
    if (m_borrowed.isEmpty())
        return;
    QMap<unsigned char, KeySym> empty;
    for (const unsigned char key : std::as_const(m_borrowed))
        empty.insert(key, NoSymbol);
    m_borrowed.clear();
    MapKeys(m_display, empty);
    XSync(m_display, False);
}

bool X11TextTyper::Type(const QString& text) {
    if (m_typing)
        return false;
    std::vector<char32_t> characters;
    for (const char32_t codePoint : text.toUcs4())
        if (Typable(codePoint))
            characters.push_back(codePoint);
    if (characters.empty()) {
        m_typing = true;
        TypedLater();
        return true;
    }

    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    const std::unique_ptr<XkbDescRec, FreeKeyboard> keyboard(
        XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd));
    if (!keyboard)
        return false;
    // With Caps Lock on, letters would come out in the other case (and other keys on some
    // layouts): it is released for the typing. Other locks (Num Lock) stay and count in
    // choosing the level.
    const unsigned int otherLocks = state.locked_mods & ~unsigned(LockMask);
    auto run = std::make_unique<Run>(
        std::move(characters), LayoutStrokes(keyboard.get(), state.group, otherLocks, m_borrowed));

    // Those borrowed earlier and not yet given back count among the spare keycodes.
    for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key)
        if (XkbKeyNumGroups(keyboard.get(), key) == 0 ||
            std::find(m_borrowed.cbegin(), m_borrowed.cend(), key) != m_borrowed.cend())
            run->spare.push_back(static_cast<unsigned char>(key));
    for (const char32_t codePoint : run->characters)
        if (!run->layout.Find(codePoint) && run->spare.empty())
            return false;

    m_restoreTimer.stop();
    if (state.latched_mods)
        XkbLatchModifiers(m_display, XkbUseCoreKbd, state.latched_mods, 0);
    run->capsLocked = state.locked_mods & LockMask;
    if (run->capsLocked)
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, 0);
    m_run = std::move(run);
    m_typing = true;
    TypeChunks();
    return true;
}

// Chunk after chunk, as far as the spare keycodes hold the characters the layout lacks. Usually
// that is the whole text at once; several dozen different rare characters need several chunks.
void X11TextTyper::TypeChunks() {
    // A chunk after a pause runs from the event loop, outside any trap of the caller's: a
    // failed request must not end the program there either.
    const X11ErrorTrap trap(m_display);
    Run& run = *m_run;
    const auto tapUntil = [this, &run](std::size_t end) {
        for (; run.position < end; ++run.position) {
            if (const Stroke* stroke = run.layout.Find(run.characters[run.position]))
                Tap(m_display, *stroke);
            else
                Tap(m_display,
                    Stroke{m_borrowed.value(KeysymFor(run.characters[run.position])), {}});
        }
    };
    if (!run.mapping.isEmpty()) { // the pause before this chunk is over
        MapKeys(m_display, run.mapping);
        run.mapping.clear();
        tapUntil(run.end);
    }

    while (run.position < run.characters.size()) {
        QList<KeySym> needed;
        std::size_t end = run.position;
        for (; end < run.characters.size(); ++end) {
            if (run.layout.Find(run.characters[end]))
                continue;
            const KeySym keysym = KeysymFor(run.characters[end]);
            if (needed.contains(keysym))
                continue;
            if (needed.size() == qsizetype(run.spare.size()))
                break;
            needed.append(keysym);
        }
        QMap<unsigned char, KeySym> mapping;
        QList<unsigned char> free;
        for (const unsigned char key : run.spare)
            if (!needed.contains(m_borrowed.key(key, NoSymbol)))
                free.append(key);
        for (const KeySym keysym : std::as_const(needed)) {
            if (m_borrowed.contains(keysym))
                continue;
            const unsigned char key = free.takeFirst();
            m_borrowed.remove(m_borrowed.key(key, NoSymbol));
            m_borrowed.insert(keysym, key);
            mapping.insert(key, keysym);
        }
        if (!mapping.isEmpty() && run.position > 0) {
            XSync(m_display, False);
            run.mapping = std::move(mapping);
            run.end = end;
            m_chunkPause.start();
            return;
        }
        if (!mapping.isEmpty())
            MapKeys(m_display, mapping);
        tapUntil(end);
    }

    if (run.capsLocked)
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, LockMask);
    // Every event has reached the server, and so the focused window's queue, before the
    // caller moves the focus elsewhere.
    XSync(m_display, False);
    m_run.reset();
    if (!m_borrowed.isEmpty())
        m_restoreTimer.start();
    TypedLater();
}

// From the event loop also when the whole text went at once: never inside Type.
void X11TextTyper::TypedLater() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_typing = false;
            emit Typed();
        },
        Qt::QueuedConnection);
}
