// The banker queue as the car-emblem table shows it: rows of a nickname and
// an amount, in the order the players applied. A nickname is found by its
// exact text (two players whose names differ only in letter case are two
// rows); three rows are drawn at a time from the first visible row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carwheel {

class ApplicantQueue {
public:
    static constexpr int kVisibleRows = 3;

    struct Row {
        std::u16string nickname;
        std::int64_t amount = 0;
        bool operator==(const Row&) const = default;
    };

    // Appends a row unless the nickname is listed; false when it was.
    bool Add(const std::u16string& nickname, std::int64_t amount);
    void Remove(const std::u16string& nickname);
    void Update(const std::u16string& nickname, std::int64_t amount);
    void Clear();

    int Count() const { return int(m_rows.size()); }
    const Row& At(int index) const { return m_rows[std::size_t(index)]; }
    int Find(const std::u16string& nickname) const;

    // One row up or down; false when the list cannot move that way.
    // Scrolling down stops when the first visible row plus three reaches
    // the row count.
    bool ScrollUp();
    bool ScrollDown();
    int FirstRow() const { return m_firstRow; }
    // The rows drawn: from the first visible row, at most three.
    std::vector<Row> VisibleRows() const;

private:
    std::vector<Row> m_rows;
    int m_firstRow = 0;
};

} // namespace carwheel
