/*
 * Plays a round result as a chain of timer phases that move one step counter and write the table's
 * display fields. Start loads the result and begins the fast run; OnTimer hands each tick to its
 * phase, and a phase at its last step stops its own timer and starts the next: fast run, slow run,
 * first blink, then the extra lights in turn and a blink for the last one. Phase limits are
 * distances from the first lamp or from the targets of ComputeTargets, so Start must come before
 * the ticks. The gold flash runs beside this chain on its own frame count.
 */
#include "ResultAnimation.h"

namespace gems {

namespace {

// Fast steps run until the step counter has become the first lamp plus this.
constexpr std::int64_t kFastSteps = 75;
// The first light stops on step lamp + 80, which is lamp index lamp - 1.
constexpr std::int64_t kFirstStop = 80;
// With lamp 10 the slow run shows steps 85 to 90 and leaves the counter at 91. The blink then
// covers 92 to 101, and a run without extra lights ends at 111.
constexpr std::int64_t kSlowEnd = kFirstStop + 1;
constexpr std::int64_t kFirstBlinkLast = kFirstStop + 11;
constexpr std::int64_t kFirstEnd = kFirstStop + 21;
// An extra light's step is the step counter less this.
constexpr std::int64_t kExtraLag = 10;
// The second light starts three lamps past the first light's lamp.
constexpr std::int64_t kSecondStart = 3;
constexpr std::int64_t kExtraBlinkLast = kExtraLag + 11;
constexpr std::int64_t kExtraEnd = kExtraLag + 21;
constexpr int kReelSpinOffset = 2;
constexpr int kReelStopLead = 5;

// Steps forward round the ring, 0 to 26. The second modulo is needed because % keeps the sign:
// from lamp 25 to lamp 2 gives -23, which becomes 4.
std::int64_t LampDistance(int to, int from)
{
    return ((to - from) % kLampCount + kLampCount) % kLampCount;
}

} // namespace

// The sound flag is held by reference, so a change takes effect on the next step; the flag, host
// and table must outlive this object.
ResultAnimation::ResultAnimation(IGameHost& host, TableState& table, const bool& soundOn)
    : m_host(host), m_table(table), m_soundOn(soundOn)
{
}

void ResultAnimation::Start(const RoundResult& result, WORD myChair)
{
    m_cbExtraLeft = result.extraCount;
    m_cbExtraLamp = result.extraLamp;
    m_cbReelStop = result.reelStop;
    m_table.m_cbExtraArea = result.extraArea;
    m_lStepCount = 0;
    m_cbLightLamp = result.lightLamp;
    m_table.m_cbWinArea = result.winArea;
    m_cbRingMode = result.ringMode;
    m_table.m_cbRingMode = result.ringMode;
    m_cbMyWinMark = result.WinMarkOf(myChair);
    // Lamp codes are one above ring indexes, so 25 and 3 mean kCentreLampA and kCentreLampB, the
    // top-centre lamp of each ring order.
    m_table.m_bAllLamps = (result.ringMode != 0 && result.lightLamp == 3) || (result.ringMode == 0 && result.lightLamp == 25);
    m_table.m_lExtraStep = {};
    // Needs m_cbLightLamp and m_cbExtraLamp already set from this result.
    ComputeTargets();
    m_host.StopWindowTimer(kTimerFastRun);
    // A slow run left over from the last result would otherwise advance the new counter as well.
    m_host.StopWindowTimer(kTimerSlowRun);
    m_host.StartWindowTimer(kTimerFastRun, kFastRunMs);
    m_table.m_bShowLights = true;
    m_table.m_bResultKept = false;
}

// Each extra light runs from one step past the light before it (three lamps
// past, for the second light) to the first step that lies on its own lamp,
// going once more round the ring when its lamp is not ahead of its start;
// so every light ends on its lamp and no run misses its end.
void ResultAnimation::ComputeTargets()
{
    m_target[0] = m_cbLightLamp + kFirstStop;
    int fromLamp = m_cbLightLamp;
    for (int light = 1; light <= kMaxExtraLights; ++light) {
        const int lamp = m_cbExtraLamp[light - 1];
        const std::int64_t firstStep = m_target[light - 1] + (light == 1 ? kSecondStart : 1);
        std::int64_t target = m_target[light - 1] + LampDistance(lamp, fromLamp);
        // With first lamp 10, m_target[0] is 90 and the second light starts at 93. Lamp 20 gives
        // 100, while lamp 12 gives 92, which is already passed, so it becomes 119. One added turn
        // is enough, as a start is at most three steps ahead.
        if (target < firstStep)
            target += kLampCount;
        m_target[light] = target;
        fromLamp = lamp;
    }
}

void ResultAnimation::StopForBettingOpen()
{
    m_table.m_bBlinkDark = false;
    m_table.m_bShowLights = false;
    m_table.m_bLightStopped = false;
    m_table.m_bResultKept = false;
    // Relies on the ids 304 to 312 being consecutive; the fast and slow timers lie below this
    // range.
    for (UINT id = kTimerFirstBlink; id <= kTimerSecondBlink + 3; ++id)
        m_host.StopWindowTimer(id);
}

// Leaves the step counter, the first lamp and the targets alone: a run still going ends on an
// exact match with them, and a changed lamp could let the counter pass its end. Clearing the win
// mark and the extra count means such a run starts no gold flash or further light.
void ResultAnimation::ResetRound()
{
    m_cbGoldFrame = 0;
    m_cbMyWinMark = 0;
    m_cbRingMode = 0;
    m_cbExtraLeft = 0;
    m_cbExtraLamp = {};
    m_cbReelStop = {};
}

bool ResultAnimation::OnTimer(UINT id)
{
    switch (id) {
    case kTimerFastRun: FastRunTick(); return true;
    case kTimerSlowRun: SlowRunTick(); return true;
    case kTimerFirstBlink: FirstBlinkTick(); return true;
    case kTimerSecondLight:
    case kTimerSecondLight + 1:
    case kTimerSecondLight + 2:
    case kTimerSecondLight + 3: ExtraLightTick(int(id - kTimerSecondLight) + 1); return true;
    case kTimerSecondBlink:
    case kTimerSecondBlink + 1:
    case kTimerSecondBlink + 2:
    case kTimerSecondBlink + 3: ExtraBlinkTick(int(id - kTimerSecondBlink) + 1); return true;
    case kTimerGoldFlash: GoldFlashTick(); return true;
    default: return false;
    }
}

void ResultAnimation::FastRunTick()
{
    if (m_cbRingMode == 0)
        for (int i = 0; i < kReelCount; ++i)
            m_table.m_lReelShown[i] = ++m_lReelCounter[i] + kReelSpinOffset * i;
    m_table.m_lLightStep = m_lStepCount++;
    if (m_lStepCount == m_cbLightLamp + kFastSteps) {
        for (int i = 0; i < kReelCount; ++i) {
            if (m_cbRingMode == 0)
                m_table.m_lReelShown[i] = m_cbReelStop[i] + kReelStopLead;
            // Set in both ring modes. In mode 0 the six slow ticks then carry each counter from
            // stop + 5 to stop + 11, which is kSymbolCount past the stop.
            m_lReelCounter[i] = m_cbReelStop[i] + kReelStopLead;
        }
        m_host.StopWindowTimer(kTimerFastRun);
        m_host.StartWindowTimer(kTimerSlowRun, kSlowRunMs);
    }
    StepSound();
    m_host.UpdateGameView();
}

void ResultAnimation::SlowRunTick()
{
    if (m_cbRingMode == 0)
        for (int i = 0; i < kReelCount; ++i)
            m_table.m_lReelShown[i] = ++m_lReelCounter[i];
    m_table.m_lLightStep = m_lStepCount;
    m_host.UpdateGameView();
    ++m_lStepCount;
    if (m_lStepCount == m_cbLightLamp + kSlowEnd) {
        m_host.StopWindowTimer(kTimerSlowRun);
        m_host.StartWindowTimer(kTimerFirstBlink, kBlinkMs);
        // With extra lights to come, the flash waits until LightEnded sees the last one stop.
        if (m_cbMyWinMark != 0 && m_cbExtraLeft == 0)
            StartGoldFlash();
    }
    StepSound();
}

void ResultAnimation::FirstBlinkTick()
{
    ++m_lStepCount;
    if (m_lStepCount <= m_cbLightLamp + kFirstBlinkLast) {
        BlinkStep();
        return;
    }
    // First reached at lamp + 92. The next light's first tick makes that 93, and less kExtraLag it
    // is lamp + 83, the second light's first step.
    if (m_cbExtraLeft != 0)
        NextLight(kTimerFirstBlink, kTimerSecondLight);
    else if (m_lStepCount == m_cbLightLamp + kFirstEnd)
        End(kTimerFirstBlink);
}

void ResultAnimation::ExtraLightTick(int light)
{
    ++m_lStepCount;
    m_table.m_lExtraStep[light - 1] = m_lStepCount - kExtraLag;
    m_host.UpdateGameView();
    StepSound();
    if (m_lStepCount - kExtraLag >= m_target[light])
        LightEnded(kTimerSecondLight + UINT(light - 1), light);
}

void ResultAnimation::LightEnded(UINT timer, int light)
{
    // The bound on light keeps timer + 1 from running into 309, the first of the blink timers.
    if (m_cbExtraLeft != 0 && light < kMaxExtraLights) {
        NextLight(timer, timer + 1);
        return;
    }
    m_host.StopWindowTimer(timer);
    m_host.StartWindowTimer(kTimerSecondBlink + UINT(light - 1), kBlinkMs);
    if (m_cbMyWinMark != 0)
        StartGoldFlash();
}

void ResultAnimation::NextLight(UINT timer, UINT nextTimer)
{
    m_host.StopWindowTimer(timer);
    m_table.m_bBlinkDark = false;
    m_table.m_bLightStopped = true;
    // Counts the lights not yet started. Callers check that it is not 0, where a BYTE would wrap
    // to 255.
    --m_cbExtraLeft;
    m_host.StartWindowTimer(nextTimer, kExtraRunMs);
}

void ResultAnimation::ExtraBlinkTick(int light)
{
    ++m_lStepCount;
    // A light with target 100 stops at counter 110, blinks from 111 to 121 and ends at 131.
    if (m_lStepCount <= m_target[light] + kExtraBlinkLast)
        BlinkStep();
    else if (m_lStepCount == m_target[light] + kExtraEnd)
        End(kTimerSecondBlink + UINT(light - 1));
}

void ResultAnimation::GoldFlashTick()
{
    // Five ticks show frames 1 to 5; the sixth stops the timer and writes 0, which also readies
    // the next flash.
    if (++m_cbGoldFrame == kGoldFrames + 1) {
        m_host.StopWindowTimer(kTimerGoldFlash);
        m_cbGoldFrame = 0;
    }
    m_table.m_cbGoldShown = m_cbGoldFrame;
    m_host.UpdateGameView();
}

void ResultAnimation::BlinkStep()
{
    m_table.m_bBlinkDark = (m_lStepCount % 2) != 0;
    m_table.m_bLightStopped = true;
    m_host.UpdateGameView();
}

void ResultAnimation::End(UINT timer)
{
    m_host.StopWindowTimer(timer);
    // A run that a betting start hid ends unseen, and keeps nothing.
    m_table.m_bResultKept = m_table.m_bShowLights;
    m_table.m_bBlinkDark = false;
    m_table.m_bLightStopped = false;
    // Must follow the m_bResultKept line, which takes its value from this flag.
    m_table.m_bShowLights = false;
}

void ResultAnimation::StartGoldFlash()
{
    m_host.StartWindowTimer(kTimerGoldFlash, kGoldFlashMs);
}

void ResultAnimation::StepSound()
{
    if (m_soundOn)
        m_host.PlayGameSound(u"car_dd.wav");
}

} // namespace gems
