// The window layer under real input: the probe program (InputProbe.cpp)
// runs on the test's own X server and xdotool moves the pointer, presses
// the buttons and types, as a user would. What the probe prints is what its
// windows were given.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "ProbeOutput.h"
#include "XServer.h"

namespace {

using Place = ProbePlace;

// The probe program running one scene on the test's X server.
class Probe {
public:
    explicit Probe(const char* scene)
    {
        m_process.setProcessEnvironment(XServer::Shared().ProgramEnvironment());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(JV_INPUT_PROBE), {QString::fromLatin1(scene)});
    }
    ~Probe()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    // Reads lines until one starts with `prefix`, for up to `limit` ms;
    // that line, or "" when none came.
    std::string WaitFor(const std::string& prefix, int limit = 5000) { return m_output.WaitFor(prefix, limit); }
    // Whether the probe said "READY": its windows are up and placed. A
    // program's first start on a loaded machine (fonts, the server's first
    // client) can take many seconds, so this waits far longer than for input.
    bool Started() { return !m_output.WaitFor("READY", 20000).empty(); }
    // Whether a line starting with `prefix` came among all lines so far,
    // after reading what arrives within `settle` ms.
    bool Said(const std::string& prefix, int settle = 300)
    {
        m_output.ReadFor(settle);
        for (const std::string& line : m_output.Lines()) {
            if (line.rfind(prefix, 0) == 0)
                return true;
        }
        return false;
    }
    // The lines after the last one read by WaitFor or TakeRest, with what
    // arrives within `settle` ms; they count as read.
    std::vector<std::string> TakeRest(int settle)
    {
        m_output.ReadFor(settle);
        return m_output.TakeRest();
    }
    // The lines naming a button (down, up, double click) as they come,
    // until `count` of them have come or `limit` ms have passed, and any
    // more that come within 300 ms after; they count as read.
    std::vector<std::string> ButtonLines(std::size_t count, int limit = 5000)
    {
        std::vector<std::string> buttons;
        auto take = [&](int settle) {
            m_output.ReadFor(settle);
            for (std::string& line : m_output.TakeRest())
                if (line.find("BUTTON") != std::string::npos)
                    buttons.push_back(std::move(line));
        };
        QElapsedTimer clock;
        clock.start();
        while (buttons.size() < count && clock.elapsed() < limit)
            take(50);
        take(300);
        return buttons;
    }
    Place PlaceOf(const std::string& name) { return m_output.PlaceOf(name); }
    bool Finished(int limit) { return m_process.waitForFinished(limit); }

private:
    QProcess m_process;
    ProbeOutput m_output {m_process};
};

// xdotool on the test's server.
bool Xdotool(const QStringList& arguments)
{
    return XServer::Shared().Run(arguments);
}

bool MoveTo(int x, int y)
{
    return Xdotool({"mousemove", QString::number(x), QString::number(y)});
}

bool ClickAt(int x, int y, int button = 1, int repeat = 1)
{
    return MoveTo(x, y) && Xdotool({"click", "--repeat", QString::number(repeat), "--delay", "80",
                                     QString::number(button)});
}

bool Type(const QString& text)
{
    return Xdotool({"type", "--delay", "30", text});
}

bool Key(const QString& name)
{
    return Xdotool({"key", name});
}

class RealInputTest : public ::testing::Test {
protected:
    void SetUp() override { JV_SKIP_WITHOUT_X_SERVER(); }
};

TEST_F(RealInputTest, PlainWindowGetsClicksDoubleClicksDragsWheelAndKeys)
{
    Probe probe("window");
    ASSERT_TRUE(probe.Started()) << "the probe did not start";
    Place window = probe.PlaceOf("window");
    ASSERT_GT(window.width, 0);

    ASSERT_TRUE(ClickAt(window.x + 20, window.y + 30));
    EXPECT_EQ(probe.WaitFor("LBUTTONDOWN"), "LBUTTONDOWN 20 30");
    EXPECT_EQ(probe.WaitFor("LBUTTONUP"), "LBUTTONUP 20 30");
    // Far enough in time from the next clicks not to pair with them.
    QThread::msleep(700);

    struct Row {
        const char* name;
        int button;
        std::vector<std::string> messages;
    };
    const Row rows[] = {
        {"a left double click", 1, {"LBUTTONDOWN 40 50", "LBUTTONUP 40 50", "LBUTTONDBLCLK 40 50", "LBUTTONUP 40 50"}},
        {"a right double click", 3, {"RBUTTONDOWN 40 50", "RBUTTONUP 40 50", "RBUTTONDBLCLK 40 50", "RBUTTONUP 40 50"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(ClickAt(window.x + 40, window.y + 50, row.button, 2));
        EXPECT_EQ(probe.ButtonLines(row.messages.size()), row.messages);
        QThread::msleep(700);
    }

    // A drag: down, moves with the button held, up where it ended.
    ASSERT_TRUE(MoveTo(window.x + 10, window.y + 10));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(MoveTo(window.x + 60, window.y + 40));
    ASSERT_TRUE(MoveTo(window.x + 120, window.y + 80));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_EQ(probe.WaitFor("DRAG 120 80"), "DRAG 120 80");
    EXPECT_EQ(probe.WaitFor("LBUTTONUP"), "LBUTTONUP 120 80");

    // The wheel: button 5 turns it towards the user.
    ASSERT_TRUE(Xdotool({"click", "5"}));
    EXPECT_EQ(probe.WaitFor("WHEEL"), "WHEEL -120");

    ASSERT_TRUE(Type("a"));
    EXPECT_EQ(probe.WaitFor("KEYDOWN"), "KEYDOWN 65");
    EXPECT_EQ(probe.WaitFor("CHAR"), "CHAR 97");
}

// A window that asked for the pointer's leave gets it once the pointer is
// elsewhere: over its parent, or out of the program's windows altogether
// (where no later event of the program would tell it).
TEST_F(RealInputTest, AClickedWindowHearsThePointerLeaveItAndTheProgram)
{
    Probe probe("window");
    ASSERT_TRUE(probe.Started()) << "the probe did not start";
    const Place window = probe.PlaceOf("window");
    const Place hover = probe.PlaceOf("hover");
    ASSERT_GT(hover.width, 0);
    struct Row {
        const char* name;
        int x;
        int y;
    };
    const Row rows[] = {
        {"onto the parent", window.x + 20, window.y + 20},
        {"out of the program's windows", window.x + window.width + 100, window.y + 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(ClickAt(hover.x + hover.width / 2, hover.y + hover.height / 2));
        ASSERT_TRUE(MoveTo(hover.x + hover.width / 2 + 5, hover.y + hover.height / 2 + 5));
        probe.TakeRest(300);
        ASSERT_TRUE(MoveTo(row.x, row.y));
        EXPECT_EQ(probe.WaitFor("LEAVE", 3000), "LEAVE hover");
        QThread::msleep(700);
    }
}

TEST_F(RealInputTest, DoubleClicksReachTheTreeTheEditAndTheListsWhichShowTheFocus)
{
    Probe probe("controls");
    ASSERT_TRUE(probe.Started()) << "the probe did not start";
    Place tree = probe.PlaceOf("tree");
    Place edit = probe.PlaceOf("edit");
    Place list = probe.PlaceOf("list");
    ASSERT_GT(tree.width, 0);

    // A single click on a tree row is no double click.
    ASSERT_TRUE(ClickAt(tree.x + 40, tree.y + 8));
    EXPECT_FALSE(probe.WaitFor("TREE CLICK").empty());
    EXPECT_FALSE(probe.Said("TREE DBLCLK", 500));
    QThread::msleep(700);

    // The second row, opened by a double click as the user opens a server.
    ASSERT_TRUE(ClickAt(tree.x + 40, tree.y + 26, 1, 2));
    EXPECT_EQ(probe.WaitFor("TREE DBLCLK"), "TREE DBLCLK south server");
    QThread::msleep(700);

    // A double click on "beta" selects the word.
    ASSERT_TRUE(ClickAt(edit.x + 2, edit.y + edit.height / 2));
    probe.WaitFor("EDITSEL");
    QThread::msleep(700);
    ASSERT_TRUE(ClickAt(edit.x + 50, edit.y + edit.height / 2, 1, 2));
    EXPECT_EQ(probe.WaitFor("EDITSEL 6 "), "EDITSEL 6 10");

    QThread::msleep(700);
    ASSERT_TRUE(ClickAt(list.x + 30, list.y + 20, 1, 2));
    EXPECT_EQ(probe.WaitFor("LIST DBLCLK"), "LIST DBLCLK row 1");
    // The clicked list has the desktop's focus too, so it shows the focus.
    EXPECT_TRUE(probe.Said("QTFOCUS list"));

    // The wheel over the list scrolls it.
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "5"}));
    std::string top = probe.WaitFor("LISTTOP ");
    while (top == "LISTTOP 0")
        top = probe.WaitFor("LISTTOP ");
    EXPECT_FALSE(top.empty());

    // The list view's second row, below its heading.
    QThread::msleep(700);
    Place view = probe.PlaceOf("view");
    ASSERT_TRUE(ClickAt(view.x + 40, view.y + 45, 1, 2));
    std::string row = probe.WaitFor("VIEW DBLCLK");
    EXPECT_EQ(row, "VIEW DBLCLK 1");
}

TEST_F(RealInputTest, DialogTakesTheKeyboardAndItsMessageBoxHoldsTheOwner)
{
    Probe probe("dialog");
    ASSERT_TRUE(probe.Started()) << "the probe did not start";
    Place tabs = probe.PlaceOf("tabs");
    Place box = probe.PlaceOf("box");
    ASSERT_GT(tabs.width, 0);
    // Park the pointer off every window: the keys must follow the
    // activation, not the pointer.
    ASSERT_TRUE(MoveTo(1200, 1000));

    // The dialog has the keyboard as it opens: typing goes to the first
    // edit, Tab moves to the second.
    QThread::msleep(300);
    ASSERT_TRUE(Type("abc"));
    ASSERT_TRUE(Key("Tab"));
    ASSERT_TRUE(Type("de"));

    // The box opens over the dialog; the dialog then takes no clicks.
    ASSERT_TRUE(ClickAt(box.x + 5, box.y + 5));
    ASSERT_FALSE(probe.WaitFor("BOX OPEN").empty());
    ASSERT_FALSE(probe.WaitFor("ACTIVE probe box").empty());
    QThread::msleep(300);
    ASSERT_TRUE(ClickAt(tabs.x + 70, tabs.y + 8));
    EXPECT_FALSE(probe.Said("TAB ", 500)) << "a click on the owner's tab went through the message box";

    // Enter closes the box without a click on it.
    ASSERT_TRUE(MoveTo(1200, 1000));
    ASSERT_TRUE(Key("Return"));
    EXPECT_EQ(probe.WaitFor("BOX "), "BOX 1");

    // The owner has the keyboard back: Enter presses its default button.
    QThread::msleep(300);
    ASSERT_TRUE(Key("Return"));
    EXPECT_EQ(probe.WaitFor("EDITS"), "EDITS abc|de");
    EXPECT_EQ(probe.WaitFor("DIALOG"), "DIALOG 1");
    EXPECT_TRUE(probe.Finished(5000));
}

}
