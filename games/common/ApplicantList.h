// The banker applicant queue as rows of three texts: nickname, money text,
// mark ("1" or "0"). Rows keep their order and are found by nickname,
// ignoring letter case; the first visible row moves by scrolling, five
// rows at a time being shown by default.
#pragma once

#include <cstdint>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

// The row the game dialog hands in.
struct tagApplicantRow {
    CString strUserName;
    std::int64_t lScore = 0;
    BYTE cbMark = 0;
};

class ApplicantList {
public:
    struct Row {
        CString name;
        CString money;
        CString mark;
    };

    explicit ApplicantList(int visibleRows = 5) : m_visibleRows(visibleRows) {}

    // Appends a row unless the nickname is listed (then nothing changes).
    void Add(const tagApplicantRow& row);
    void Remove(const CString& name);
    // The money text of the listed nickname; the mark stays.
    void Update(const tagApplicantRow& row);
    // Deletes every row; the first visible row keeps its place.
    void Clear();
    int Count() const { return int(m_rows.size()); }
    const Row& At(int index) const { return m_rows[std::size_t(index)]; }
    int Find(const CString& name) const;

    bool ScrollUp();
    bool ScrollDown();
    int FirstRow() const { return m_firstRow; }
    int VisibleRows() const { return m_visibleRows; }
    // The rows to draw: from the first visible row to the smaller of it
    // plus the visible rows and the row count.
    int DrawEnd() const;

private:
    std::vector<Row> m_rows;
    int m_firstRow = 0;
    int m_visibleRows = 5;
};
