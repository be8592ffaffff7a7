// The mahjong game dialog's logic: it reads every server message and both
// scenes, keeps the round's state (banker, turn, walls, own hand, melds, the
// discard waiting for claims, ready hand, trustee, time-outs), writes the
// table's model, turns the player's commands into requests and plays on by
// itself when a count-down runs out. Windows, timers, sounds and the server
// are reached through IGameHost, so a whole round runs without a window;
// CGameClientDlg is its host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "GameLogic.h"
#include "Protocol.h"
#include "TableState.h"
#include "WinTypes.h"

namespace mahjong {

struct SeatUser {
    std::u16string nickname;
    BYTE gender = 0;
};

enum GameClock : UINT {
    kClockFree = 200,
    kClockAction = 201,
    kClockChip = 202,
};

inline constexpr UINT kActionSeconds = 15;
inline constexpr UINT kFreeSeconds = 30;
inline constexpr WORD kTimeOutsForSystemTrustee = 3;

class IGameHost {
public:
    virtual ~IGameHost() = default;
    virtual void SendData(WORD sub, const std::vector<BYTE>& data) = 0;
    virtual void SendUserReady() = 0;
    virtual void SetGameStatus(BYTE status) = 0;
    virtual WORD GetMeChairID() const = 0;
    virtual WORD SwitchViewChairID(WORD chair) const = 0;
    virtual bool IsLookonMode() const = 0;
    virtual bool IsAllowLookon() const = 0;
    virtual std::optional<SeatUser> UserAt(WORD chair) const = 0;
    virtual void InsertSystemString(const CString& text) = 0;
    virtual void SetGameTimer(WORD chair, UINT id, UINT seconds) = 0;
    virtual void KillGameTimer(UINT id) = 0;
    // A file of the game's sound folder.
    virtual void PlaySound(const std::u16string& file) = 0;
    virtual void ActiveGameFrame() = 0;
    virtual void FlashGameWindow() = 0;
    // Posts a close request to the game window.
    virtual void CloseGameWindow() = 0;
    // Gives the start button the focus.
    virtual void FocusStartButton() = 0;
};

class GameSession {
public:
    GameSession(IGameHost& host, TableState& table);

    // Frame hooks.
    void ResetRoundState();
    bool HandleGameMessage(WORD sub, const BYTE* data, std::size_t size);
    bool HandleGameScene(BYTE status, const BYTE* data, std::size_t size);
    bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id);

    // The player's commands.
    void OnStart();
    void OnLeave();
    void OnDiscard(TileCode tile);
    void OnTing();
    void OnAction(BYTE code, TileCode tile);
    void OnTrusteeSwitch();
    void OnStake(int multiple);

    bool CheckDiscardKeepsTing(TileCode tile) const;
    void TakeWallTile();
    void ShowActionPanel(ActionMask mask, TileCode tile);
    void PlayDiscardVoice(WORD chair, TileCode tile);
    void PlayActionVoice(WORD chair, BYTE action);

    // The round's state, as the dialog keeps it.
    WORD m_bankerChair = kNoChair;
    WORD m_currentChair = kNoChair;
    std::int64_t m_chipBase = 0;
    WORD m_chipChair = kNoChair;
    std::int64_t m_baseBet = 0;
    BYTE m_ready = 0;
    BYTE m_readyPending = 0;
    BYTE m_trustee = 0;
    WORD m_timeOuts = 0;
    WORD m_headWallChair = 0;
    std::array<std::array<BYTE, 2>, kChairCount> m_taken {}; // per wall: head, tail
    TileCounts m_hand {};
    std::array<BYTE, kChairCount> m_meldCounts {};
    std::array<std::array<tagMeldRecord, kMaxMelds>, kChairCount> m_melds {};
    WORD m_lastDiscardChair = kNoChair;
    TileCode m_lastDiscardTile = 0;
    CGameLogic m_logic;

private:
    bool OnRoundStart(const BYTE* data, std::size_t size);
    bool OnDiscardNotice(const BYTE* data, std::size_t size, bool withSound);
    bool OnDraw(const BYTE* data, std::size_t size);
    bool OnTingNotice(const BYTE* data, std::size_t size);
    bool OnActionOffer(const BYTE* data, std::size_t size);
    bool OnActionResult(const BYTE* data, std::size_t size);
    bool OnRoundEnd(const BYTE* data, std::size_t size);
    bool OnTrusteeNotice(const BYTE* data, std::size_t size);
    bool OnFlowerSwap(const BYTE* data, std::size_t size);
    bool OnChipOffer(const BYTE* data, std::size_t size);
    bool OnFreeScene(const BYTE* data, std::size_t size);
    bool OnPlayScene(const BYTE* data, std::size_t size);
    void OnActionClock(WORD chair, UINT secondsLeft);

    // Lays the dealt tiles on the walls: `remaining` tiles from the tail of
    // the first wall after 2 * d - 2, the rest from the head of the other.
    void DealWalls(BYTE stackValue, BYTE wallChairValue, int remaining);
    void ShowWalls();
    tagGangChoices OfferedGangChoices(ActionMask mask, TileCode tile) const;
    tagGangChoices OwnGangChoices() const;
    std::vector<TileCode> SortedHand() const;
    WORD ViewOf(WORD chair) const;
    bool IsOwnView(WORD chair) const { return ViewOf(chair) == kBottomView; }
    bool IsMe(WORD chair) const { return chair == m_host.GetMeChairID(); }
    void ClearRoundState();

    IGameHost& m_host;
    TableState& m_table;
};

} // namespace mahjong
