/*
 * Keeps the companion records in memory, saves and loads them as one file, and reports edits to
 * whichever views are in use. A record lives on the heap and moves between the active list and the
 * spare list, so its address stays the same while it is active; the dialog relies on that address
 * as its key. Edits look the record up by game id, change it in place, set the modified flag and
 * then call the views. Loading builds the new set aside before touching the lists, and saving does
 * nothing unless the flag is set.
 */
#include "CompanionManager.h"

#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>
#include <vector>

#include "CompanionRecord.h"
#include "FileBytes.h"

namespace {

// Copies at most capacity - 1 characters and a NUL, and clears the rest of
// the field so that the saved bytes hold nothing of the old text.
void copyText(WCHAR* field, std::size_t capacity, const WCHAR* text)
{
    // The loop stops one short of the capacity to leave room for the NUL: a field of 32 takes at
    // most 31 characters. A null text gives length 0, which blanks the whole field.
    std::size_t length = 0;
    if (text)
        while (length + 1 < capacity && text[length] != 0)
            ++length;
    for (std::size_t i = 0; i < capacity; ++i)
        field[i] = i < length ? text[i] : 0;
}

// The largest store whose file size still fits the header's 32-bit field.
constexpr std::size_t kMostRecordsInFile = (std::numeric_limits<DWORD>::max() - kCompanionHeaderSize) / kCompanionRecordSize;

}

CCompanionManager::CCompanionManager(std::string filePath, std::unique_ptr<CompanionViews> views)
    : m_filePath(std::move(filePath)), m_views(std::move(views))
{
}

// A record sits in exactly one of the two lists between calls, so deleting through both frees each
// record once.
CCompanionManager::~CCompanionManager()
{
    for (int i = 0; i < m_activeItems.GetCount(); ++i)
        delete m_activeItems[i];
    for (int i = 0; i < m_freeItems.GetCount(); ++i)
        delete m_freeItems[i];
}

bool CCompanionManager::IsValid()
{
    return m_validity.isSet();
}

// The object deletes itself, so it must have been created with new, and the caller must not use
// the pointer again afterwards.
bool CCompanionManager::Release()
{
    if (IsValid())
        delete this;
    return true;
}

void* CCompanionManager::QueryInterface(REFGUID iid, DWORD version)
{
    // The object has two interface bases at different addresses, so the id has to select the
    // matching base before the pointer becomes a void*.
    if (iid == IID_ICompanionDialogHost)
        return QueryOwnInterface<ICompanionDialogHost>(this, IID_ICompanionDialogHost, VER_ICompanionDialogHost_Main,
                                                       iid, version);
    return QueryOwnInterface<ICompanionManager>(this, IID_ICompanionManager, VER_ICompanionManager_Main, iid, version);
}

bool CCompanionManager::ReadCompanionFile()
{
    std::vector<BYTE> bytes;
    switch (ReadFileBytes(m_filePath, std::numeric_limits<DWORD>::max(), bytes)) {
    case FileReadStatus::Missing:
        // No file is a normal start, not a failure: the records and the modified flag stay as they
        // are. A file shorter than its header is treated the same way below.
        return true;
    case FileReadStatus::TooLong:
    case FileReadStatus::Failed:
        return false;
    case FileReadStatus::Read:
        break;
    }

    // Everything is built aside first and put in place only when all of it
    // could be had, so a file that cannot be taken in whole changes nothing.
    std::vector<tagCompanionItem*> fresh;
    std::vector<tagCompanionItem*> duplicates;
    auto dropAside = [&] {
        for (tagCompanionItem* item : fresh)
            delete item;
        for (tagCompanionItem* item : duplicates)
            delete item;
    };
    try {
        CompanionFileContents contents = ParseCompanionFile(bytes.data(), bytes.size());
        if (contents.verdict == CompanionFileVerdict::Empty)
            return true;
        if (contents.verdict == CompanionFileVerdict::Refused)
            return false;
        // The parsed records are copies, so the raw bytes can go before a second copy of each
        // record is allocated.
        bytes.clear();
        bytes.shrink_to_fit();
        // The arrays count in int; this bound keeps the casts below in range.
        if (contents.records.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
            return false;

        fresh.reserve(contents.records.size());
        std::unordered_set<DWORD> seen;
        // With game ids 5, 7, 5 in the file, fresh gets the first 5 and the 7, and duplicates gets
        // the last 5.
        for (const tagCompanionItem& record : contents.records) {
            auto* item = new tagCompanionItem(record);
            // The first of several records with one game id wins; the later
            // ones become spare records.
            if (seen.insert(record.dwGameID).second)
                fresh.push_back(item);
            else
                duplicates.push_back(item);
        }
        // The spare list must take its own records, all the active ones about to be retired and
        // the duplicates: 2 spare, 3 active and 1 duplicate need room for 6.
        m_freeItems.Reserve(m_freeItems.GetCount() + m_activeItems.GetCount() + static_cast<int>(duplicates.size()));
        m_activeItems.Reserve(static_cast<int>(fresh.size()));
    } catch (const std::bad_alloc&) {
        dropAside();
        return false;
    } catch (const std::length_error&) {
        dropAside();
        return false;
    }

    // Nothing below allocates: both arrays hold room for what comes.
    for (int i = 0; i < m_activeItems.GetCount(); ++i) {
        // Replaced records are blanked and kept as spares rather than deleted.
        std::memset(m_activeItems[i], 0, sizeof(tagCompanionItem));
        m_freeItems.Add(m_activeItems[i]);
    }
    m_activeItems.RemoveAll();
    for (tagCompanionItem* item : duplicates)
        m_freeItems.Add(item);
    for (tagCompanionItem* item : fresh)
        m_activeItems.Add(item);
    m_modified = 0;
    return true;
}

bool CCompanionManager::WriteCompanionFile()
{
    // The flag is cleared only after the file has been replaced, so a failed save stays pending
    // and a later call tries again.
    if (m_modified != 1)
        return true;
    // BuildCompanionFile stores the total size in 32 bits; the limit comes to 12,936,648 records.
    if (static_cast<std::size_t>(m_activeItems.GetCount()) > kMostRecordsInFile)
        return false;
    try {
        std::vector<const tagCompanionItem*> records(m_activeItems.GetData(), m_activeItems.GetData() + m_activeItems.GetCount());
        std::vector<BYTE> bytes = BuildCompanionFile(records);
        if (!ReplaceFileAtomically(m_filePath, bytes.data(), bytes.size()))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_modified = 0;
    return true;
}

bool CCompanionManager::OpenCompanionDialog()
{
    // Without a dialog attached there is nothing to show, and saying so is
    // better than reporting a dialog that never appeared.
    if (!views())
        return false;
    views()->Open(*this);
    return true;
}

DWORD CCompanionManager::CountCompanions()
{
    return static_cast<DWORD>(m_activeItems.GetCount());
}

const tagCompanionItem* CCompanionManager::PutCompanion(const tagCompanionItem& item)
{
    // A known game id is overwritten where it stands and keeps its place in store order; a new one
    // goes to the end.
    int index = indexOf(item.dwGameID);
    if (index >= 0)
        return overwrite(index, item);

    tagCompanionItem* record = nullptr;
    bool reused = m_freeItems.GetCount() > 0;
    try {
        // The spare joins the active list before it leaves the spare list. If the first step runs
        // out of memory, the spare list still owns it.
        if (reused) {
            record = m_freeItems[m_freeItems.GetCount() - 1];
            m_activeItems.Add(record);
            m_freeItems.RemoveAt(m_freeItems.GetCount() - 1);
        } else {
            record = new tagCompanionItem;
            m_activeItems.Add(record);
        }
    } catch (const std::bad_alloc&) {
        // Only a record made in this call is deleted here; a reused one is still in the spare
        // list.
        if (!reused)
            delete record;
        return nullptr;
    }
    *record = item;
    TerminateCompanionTexts(*record);
    m_modified = 1;
    if (views())
        views()->AddToViews(*record);
    return record;
}

const tagCompanionItem* CCompanionManager::SetCompanionIdentity(DWORD gameId, const WCHAR* name, DWORD faceId)
{
    int index = indexOf(gameId);
    if (index < 0)
        return nullptr;
    tagCompanionItem* record = m_activeItems[index];
    record->dwFaceID = faceId;
    copyText(record->szName, CountArray(record->szName), name);
    m_modified = 1;
    if (views())
        views()->RefreshInViews(*record, false);
    return record;
}

const tagCompanionItem* CCompanionManager::SetCompanionNote(DWORD gameId, const WCHAR* note)
{
    int index = indexOf(gameId);
    if (index < 0)
        return nullptr;
    tagCompanionItem* record = m_activeItems[index];
    copyText(record->szNote, CountArray(record->szNote), note);
    m_modified = 1;
    if (views())
        views()->RefreshInViews(*record, false);
    return record;
}

const tagCompanionItem* CCompanionManager::ReplaceCompanion(const tagCompanionItem& item)
{
    // Unlike PutCompanion, an unknown game id adds nothing and returns null.
    int index = indexOf(item.dwGameID);
    return index < 0 ? nullptr : overwrite(index, item);
}

bool CCompanionManager::RemoveCompanion(DWORD gameId)
{
    int index = indexOf(gameId);
    if (index < 0)
        return false;
    // The views go first because they find their entries by the record's address and type, and the
    // type is lost once the record is zeroed.
    tagCompanionItem* record = m_activeItems[index];
    if (views())
        views()->RemoveFromViews(*record);
    m_modified = 1;
    m_activeItems.RemoveAt(index);
    std::memset(record, 0, sizeof(tagCompanionItem));
    try {
        m_freeItems.Add(record);
    } catch (const std::bad_alloc&) {
        // A record that cannot be kept for reuse is simply given back.
        delete record;
    }
    return true;
}

const tagCompanionItem* CCompanionManager::GetCompanionAt(WORD index)
{
    // A 16-bit index reaches only the first 65,536 records; past the end the answer is null, which
    // ends a caller's loop.
    return index < m_activeItems.GetCount() ? m_activeItems[index] : nullptr;
}

const tagCompanionItem* CCompanionManager::FindCompanion(DWORD gameId)
{
    int index = indexOf(gameId);
    return index < 0 ? nullptr : m_activeItems[index];
}

int CCompanionManager::indexOf(DWORD gameId) const
{
    // Game ids are unique among active records, since adding and loading both check for them, so
    // the first match is the only one.
    for (int i = 0; i < m_activeItems.GetCount(); ++i)
        if (m_activeItems[i]->dwGameID == gameId)
            return i;
    return -1;
}

tagCompanionItem* CCompanionManager::overwrite(int index, const tagCompanionItem& item)
{
    tagCompanionItem* record = m_activeItems[index];
    // Compared before the copy, which overwrites the old type. The views need to know because a
    // new type moves the entry to another group.
    bool typeChanged = record->dwCompanionType != item.dwCompanionType;
    *record = item;
    // The caller's texts may fill their fields without a NUL.
    TerminateCompanionTexts(*record);
    m_modified = 1;
    if (views())
        views()->RefreshInViews(*record, typeChanged);
    return record;
}
