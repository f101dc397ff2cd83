#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The few best of many scored values, kept in one pass: best first, and of equal scores the
// one added first.
template <typename Value> class BestScores {
public:
    explicit BestScores(std::size_t capacity)
        : m_capacity(capacity) {
        m_entries.reserve(capacity + 1);
    }

    // Whether a value of this score would be kept: cheap enough to ask before building it.
    [[nodiscard]] bool Admits(double score) const {
        return m_capacity > 0 && (m_entries.size() < m_capacity || score > m_entries.back().first);
    }

    void Add(double score, Value value) {
        if (!Admits(score))
            return;
        const auto place = std::upper_bound(
            m_entries.begin(), m_entries.end(), score,
            [](double s, const std::pair<double, Value>& e) { return s > e.first; });
        m_entries.insert(place, {score, std::move(value)});
        if (m_entries.size() > m_capacity)
            m_entries.pop_back();
    }

    [[nodiscard]] const std::vector<std::pair<double, Value>>& Entries() const { return m_entries; }

private:
    std::size_t m_capacity;
    std::vector<std::pair<double, Value>> m_entries;
};
