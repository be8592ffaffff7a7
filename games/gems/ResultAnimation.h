// The result on the table: a light runs round the ring of 27 lamps, slows
// and stops on the first winning lamp and blinks; up to four extra lights
// run on to their own lamps, the last of them blinking; the three reels spin
// and stop on their symbols; a player who won sees a five-frame gold flash.
// Every phase is one window timer of the dialog that advances one step
// counter and writes the table's display fields.
#pragma once

#include <array>
#include <cstdint>

#include "GameHost.h"
#include "Protocol.h"
#include "TableState.h"

namespace gems {

enum AnimationTimer : UINT {
    kTimerFastRun = 301,
    kTimerSlowRun = 303,
    kTimerFirstBlink = 304,
    kTimerSecondLight = 305, // 305 to 308: the extra lights
    kTimerSecondBlink = 309, // 309 to 312: their blinks
    kTimerGoldFlash = 313,
};

constexpr UINT kFastRunMs = 40, kSlowRunMs = 300, kBlinkMs = 100, kExtraRunMs = 20, kGoldFlashMs = 500;
constexpr BYTE kGoldFrames = 5;

class ResultAnimation {
public:
    ResultAnimation(IGameHost& host, TableState& table, const bool& soundOn);

    // A new result: the run starts again from the fast phase.
    void Start(const RoundResult& result, WORD myChair);
    // The betting start hides the lights (and a result kept on the table)
    // and stops the blinks and the extra lights; a fast or slow run still
    // going goes on to its end unseen.
    void StopForBettingOpen();
    // Between games.
    void ResetRound();
    // One window timer tick; false for a timer that is not the animation's.
    bool OnTimer(UINT id);

    // The step a light ends its run on, for the first light (0) and the
    // four extra lights (1 to 4).
    std::int64_t TargetStep(int light) const { return m_target[light]; }

    std::int64_t m_lStepCount = 0;
    BYTE m_cbLightLamp = 0;
    std::array<std::int64_t, kReelCount> m_lReelCounter{};
    BYTE m_cbGoldFrame = 0;
    BYTE m_cbMyWinMark = 0;
    BYTE m_cbRingMode = 0;
    BYTE m_cbExtraLeft = 0;
    std::array<BYTE, kMaxExtraLights> m_cbExtraLamp{};
    std::array<BYTE, kReelCount> m_cbReelStop{};

private:
    void FastRunTick();
    void SlowRunTick();
    void FirstBlinkTick();
    void ExtraLightTick(int light);
    void ExtraBlinkTick(int light);
    void GoldFlashTick();
    void LightEnded(UINT timer, int light);
    void NextLight(UINT timer, UINT nextTimer);
    void BlinkStep();
    void End(UINT timer);
    void StartGoldFlash();
    void StepSound();
    void ComputeTargets();

    IGameHost& m_host;
    TableState& m_table;
    const bool& m_soundOn;
    std::array<std::int64_t, 1 + kMaxExtraLights> m_target{};
};

} // namespace gems
