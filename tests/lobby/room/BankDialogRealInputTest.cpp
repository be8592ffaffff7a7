// The bank dialog under real input: the probe program (BankDialogProbe.cpp)
// runs on the test's own X server and xdotool clicks its tabs, buttons and
// edits and types as a player would. A refused amount shows its notice and
// sends nothing; a withdrawal and a whole-amount deposit reach the owner
// with the values the room reads.
#include <string>
#include <vector>

#include <QProcess>

#include <gtest/gtest.h>

#include "ProbeOutput.h"
#include "XServer.h"

namespace {

class Probe {
public:
    Probe()
    {
        m_process.setProcessEnvironment(XServer::Shared().ProgramEnvironment());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(JV_BANK_PROBE), {});
    }
    ~Probe()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    // The next line starting with `prefix` within `limit` ms, or "".
    std::string WaitFor(const std::string& prefix, int limit = 8000) { return m_output.WaitFor(prefix, limit); }
    // The centre of a control where the probe placed it last.
    std::pair<int, int> CentreOf(const std::string& name) const
    {
        const ProbePlace place = m_output.PlaceOf(name);
        return {place.x + place.width / 2, place.y + place.height / 2};
    }
    // Lines starting with `prefix` that came within `settle` ms.
    bool Said(const std::string& prefix, int settle)
    {
        m_output.ReadFor(settle);
        return m_output.Untaken(prefix);
    }

    std::string Lines() const { return m_output.Joined(); }

private:
    QProcess m_process;
    ProbeOutput m_output {m_process};
};

bool Xdotool(const QStringList& arguments)
{
    return XServer::Shared().Run(arguments);
}

bool ClickOn(const Probe& probe, const std::string& name)
{
    const auto [x, y] = probe.CentreOf(name);
    if (x < 0)
        return false;
    return Xdotool({"mousemove", QString::number(x), QString::number(y)})
        && Xdotool({"click", "--delay", "80", "1"});
}

bool Type(const QString& text)
{
    return Xdotool({"type", "--delay", "30", text});
}

TEST(BankDialogRealInput, TheWithdrawAndDepositPagesTakeTheTypedValues)
{
    JV_SKIP_WITHOUT_X_SERVER();
    Probe probe;
    ASSERT_FALSE(probe.WaitFor("READY", 20000).empty()) << "the probe did not start";

    // A withdrawal beyond the bank: the notice, and nothing sent.
    ASSERT_TRUE(ClickOn(probe, "page3.amount"));
    ASSERT_TRUE(Type("9,999,999,999"));
    ASSERT_TRUE(ClickOn(probe, "page3.password"));
    ASSERT_TRUE(Type("888888"));
    ASSERT_TRUE(ClickOn(probe, "page3.ok"));
    EXPECT_EQ(probe.WaitFor("BOX"), "BOX 你输入的值必须在1和5000000000之间");
    ASSERT_TRUE(ClickOn(probe, "box.ok"));
    EXPECT_FALSE(probe.Said("REQUEST", 500));

    // A refused amount keeps what was typed; the amount typed again goes
    // with the password, which is emptied once taken.
    ASSERT_TRUE(ClickOn(probe, "page3.amount"));
    ASSERT_TRUE(Xdotool({"key", "ctrl+a", "BackSpace"}));
    ASSERT_TRUE(Type("1,500"));
    ASSERT_TRUE(ClickOn(probe, "page3.ok"));
    EXPECT_EQ(probe.WaitFor("REQUEST"), "REQUEST 1 1500 0 888888 -");

    // The deposit page's whole-amount box and OK: the whole amount in hand
    // goes with the password of the withdrawal.
    ASSERT_TRUE(ClickOn(probe, "tab2"));
    ASSERT_FALSE(probe.WaitFor("PAGE 2").empty()) << probe.Lines();
    ASSERT_TRUE(ClickOn(probe, "page2.whole"));
    ASSERT_TRUE(ClickOn(probe, "page2.ok"));
    EXPECT_EQ(probe.WaitFor("REQUEST"), "REQUEST 0 500000 0 888888 -");
}

// A request with the whole-amount box checked empties the amount; the box
// then no longer stands for it and the next amount is typed and taken.
TEST(BankDialogRealInput, AfterAWholeAmountRequestTheNextAmountIsTypedAndTaken)
{
    JV_SKIP_WITHOUT_X_SERVER();
    Probe probe;
    ASSERT_FALSE(probe.WaitFor("READY", 20000).empty()) << "the probe did not start";
    ASSERT_TRUE(ClickOn(probe, "tab2"));
    ASSERT_FALSE(probe.WaitFor("PAGE 2").empty()) << probe.Lines();
    ASSERT_TRUE(ClickOn(probe, "page2.whole"));
    ASSERT_TRUE(ClickOn(probe, "page2.ok"));
    EXPECT_EQ(probe.WaitFor("REQUEST").rfind("REQUEST 0 500000 0", 0), 0u);

    ASSERT_TRUE(ClickOn(probe, "page2.amount"));
    ASSERT_TRUE(Type("1,000"));
    ASSERT_TRUE(ClickOn(probe, "page2.ok"));
    const std::string next = probe.WaitFor("REQUEST");
    EXPECT_EQ(next.rfind("REQUEST 0 1000 0", 0), 0u) << next << "\n" << probe.Lines();
    EXPECT_FALSE(probe.Said("BOX", 300));
}

} // namespace
