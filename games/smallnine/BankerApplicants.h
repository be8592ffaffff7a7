// The banker applicant list of the general queue: rows of name, game coins
// and mark, found by the exact name, their money written with this client's
// money text; three rows are shown from the first visible one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

namespace smallnine {

class BankerApplicants {
public:
    static constexpr int kVisibleRows = 3;

    struct Row {
        std::u16string name;
        std::int64_t money = 0;
        BYTE mark = 0;
    };

    // Appends a row unless the name is listed.
    void Add(const std::u16string& name, std::int64_t money, BYTE mark);
    void Remove(const std::u16string& name);
    void Update(const std::u16string& name, std::int64_t money);
    // Deletes every row; the first visible row keeps its place.
    void Clear() { m_rows.clear(); }
    int Count() const { return int(m_rows.size()); }
    const Row& At(int index) const { return m_rows[std::size_t(index)]; }
    int Find(const std::u16string& name) const;

    // The three texts of a row as the list shows them: name, money, "1"/"0".
    std::vector<CString> Texts(int index) const;

    bool ScrollUp();
    bool ScrollDown();
    int FirstRow() const { return m_firstRow; }
    // One past the last row drawn.
    int DrawEnd() const;

private:
    std::vector<Row> m_rows;
    int m_firstRow = 0;
};

} // namespace smallnine
