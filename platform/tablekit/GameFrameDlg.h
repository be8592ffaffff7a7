// CGameFrameDlg: the game window's base. It is the client's end of the
// channel to the room, holds the table view (left), the players of the
// table and the chat pane (right), runs the count-down, plays sounds, and
// calls the game dialog's hooks for every game message and scene and for
// each second of a count-down. The game's dialog derives from it and passes
// its view member to the constructor.
#pragma once

#include <memory>

#include "CDialog.h"
#include "CString.h"
#include "UserData.h"

class CGameFrameView;
class FrameChannel;
struct FrameWindows;
class GameSound;
class RoomTokenBlock;

// Timer ids the frame keeps for itself on its dialog; the game's own timer
// ids stay below kFrameTimerBase.
constexpr UINT_PTR kFrameTimerBase = 0xFF00;
constexpr UINT_PTR kFrameClockTimer = 0xFF01;
constexpr UINT_PTR kFrameLobbyWatchTimer = 0xFF02;

class CGameFrameDlg : public CDialog {
public:
    explicit CGameFrameDlg(CGameFrameView* view);
    ~CGameFrameDlg() override;

    // Builds the game window (hidden until the room's set-up ends); FALSE
    // when the window cannot be made or SetupGameWindow refuses.
    BOOL CreateFrame();
    // Links the window to its room through the opened shared block: writes
    // the window's handle into it and sends ready.
    bool LinkRoom(std::unique_ptr<RoomTokenBlock> block);

    // One game message to the game server (main command 100); false when
    // the channel is not linked or the data is too large.
    bool SendData(WORD sub);
    bool SendData(WORD sub, const void* data, WORD size);
    // The ready message (main 102 sub 2) with the given bytes, usually none.
    bool SendUserReady(const void* data, WORD size);

    // A count-down shown at the chair, replacing a running one; each second
    // OnGameClockTick reports the seconds left, down to 0.
    bool SetGameTimer(WORD chair, UINT id, UINT seconds);
    bool KillGameTimer(UINT id);
    // The chair of the running count-down, kNoChair when none runs.
    WORD GetTimeChairID() const;
    // Seconds left of the count-down at the chair; 0 when none.
    UINT GetUserTimer(WORD chair) const;

    // The player's chair (for a looker-on the watched one); kNoChair
    // before the server information arrived.
    WORD GetMeChairID() const;
    WORD SwitchViewChairID(WORD chair) const;
    WORD GetChairCount() const;
    const tagUserData* GetUserData(WORD chair) const;
    // The player's own record, seated or not.
    const tagUserData* GetMeUserData() const;
    WORD GetKindID() const;

    void SetGameStatus(BYTE status);
    BYTE GetGameStatus() const;

    bool IsLookonMode() const;
    // For a looker-on: whether the watched player lets it see. For a
    // player: its own setting.
    bool IsAllowLookon() const;
    // A player allows or forbids one looker-on (user id) or all (0).
    bool AllowUserLookon(DWORD userId, bool allow);
    bool IsEnableSound() const;
    void EnableSound(bool enable);

    // A sound effect from a file (WAV); nothing while sound is off.
    bool PlayGameSound(LPCTSTR path);
    // Music under an alias: opened and played (looped when `repeat`);
    // CloseMCISound stops and closes it.
    bool PlayMCISound(LPCTSTR path, LPCTSTR alias, bool repeat);
    bool CloseMCISound(LPCTSTR alias);

    // Chat lines: a system line (dark red), or a line in the colour given;
    // `newLine` ends the line.
    bool InsertSystemString(LPCTSTR text);
    bool InsertGeneralString(LPCTSTR text, COLORREF colour, bool newLine);

    // Brings the game window forward.
    void ActiveGameFrame();

    // The chat pane's text, for the game and for tests.
    CString GetChatText() const;

    CGameFrameView* GetGameFrameView() const { return m_pGameFrameView; }

    // The inherited operations the frame keeps.
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;

    // The game's hooks, in this order.
    virtual bool SetupGameWindow() = 0;
    virtual void ResetRoundState() = 0;
    virtual void ShowGameSettings() = 0;
    virtual bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id) = 0;
    virtual void OnWatchModeChanged(bool lookonMode, bool allowLookon, WORD watchedChair) = 0;
    virtual bool HandleGameMessage(WORD sub, const void* data, WORD size) = 0;
    virtual bool HandleGameScene(BYTE status, bool lookon, const void* data, WORD size) = 0;

    // Lays the view, the player list and the chat pane out.
    virtual void RectifyControl(int width, int height);
    // A frame message (main 102) from the server.
    virtual bool OnFrameMessage(WORD sub, const void* data, WORD size);

protected:
    // Every timer id the game does not handle itself comes here.
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int width, int height) override;
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

    CGameFrameView* m_pGameFrameView = nullptr;

private:
    // What the channel tells the dialog (IFrameChannelSink), passed on to
    // its own parts.
    class ChannelSink;

    void SendChatInput();
    void RefreshUserList();
    void EndClient(int exitCode);

    std::unique_ptr<ChannelSink> m_channelSink;
    std::unique_ptr<FrameChannel> m_channel;
    std::unique_ptr<FrameWindows> m_windows;
    std::unique_ptr<GameSound> m_sound;
    BYTE m_gameStatus = 0;
    bool m_allowLookon = false;
    bool m_enableSound = true;
    bool m_setupFailed = false;
};
