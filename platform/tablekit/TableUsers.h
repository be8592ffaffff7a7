// The users of the player's table as the channel reports them: the records
// that 3/1 brings, changed by 3/2 (status) and 3/3 (score). Users who leave
// the table (status gone or free) are dropped. Seated users are found by
// chair; lookers-on are kept but never sit in a chair.
#pragma once

#include <vector>

#include "ChannelProtocol.h"
#include "UserData.h"

// The most users (players and lookers-on) one table keeps.
constexpr std::size_t kMaxTableUsers = 512;

class TableUsers {
public:
    // Adds the user, or replaces the record of the same user id; false,
    // with nothing changed, when a new user would pass kMaxTableUsers.
    bool Put(const tagUserData& user);
    // The changed record; null when the user is not known. A status of
    // gone or free removes the user; the returned pointer is then null too.
    const tagUserData* SetStatus(DWORD userId, BYTE status, WORD netDelay);
    const tagUserData* SetScore(const ChannelUserScore& score);
    void Clear();

    const tagUserData* ByUserId(DWORD userId) const;
    // The seated user (not looking on) of the table at this chair.
    const tagUserData* ByChair(WORD table, WORD chair) const;
    const std::vector<tagUserData>& All() const { return m_users; }

private:
    tagUserData* Find(DWORD userId);
    std::vector<tagUserData> m_users;
};
