// The socket over real loopback TCP against a peer scripted in the test:
// connecting and its failures, messages both ways, the sink rules, closing
// and releasing inside the sink's own calls, and the send limit. Each test
// spins the Qt event loop because the socket only acts from it.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "ClientSocket.h"
#include "SocketTestSupport.h"

#include <dlfcn.h>

namespace {

// The main command sits in the low 16 bits and the sub command in the high ones, so Command(1,
// 100) is 0x00640001.
constexpr DWORD Command(WORD mainCommand, WORD subCommand)
{
    return DWORD(mainCommand) | (DWORD(subCommand) << 16);
}

// Gives each test a bound socket, a recording sink and a listening peer. The guard turns null when
// the socket object is deleted, so TearDown does not release one that is already gone.
class ClientSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        socket = new ClientSocket();
        guard = socket;
        ASSERT_TRUE(socket->BindSink(&sink));
    }

    void TearDown() override
    {
        if (guard)
            socket->Release();
        // Lets a deletion that is still pending run while the sink and the peer, which are members
        // of this fixture, exist.
        SpinEventLoop();
    }

    // Connects to the peer and waits until both ends see the link.
    void ConnectToPeer(ScriptedPeer& target)
    {
        ASSERT_TRUE(socket->Connect(u"127.0.0.1", target.port()));
        // The count is compared with exactly one, so a test that calls this again must clear
        // sink.events first, as the framing test does in its loop.
        ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
        ASSERT_EQ(0, sink.Last(SinkEvent::ConnectResult)->error);
        ASSERT_TRUE(target.WaitForClient());
    }

    bool WaitForMessages(int count)
    {
        // Counts from the start of the recorded events, not from this call: a test that already
        // has two messages waits for its third with 3.
        return WaitUntil([&] { return sink.Count(SinkEvent::Message) >= count; });
    }

    RecordingSink sink;
    ScriptedPeer peer;
    ClientSocket* socket = nullptr;
    QPointer<ClientSocket> guard;
};

}

TEST_F(ClientSocketTest, ConnectResultIsZeroWithEmptyText)
{
    ASSERT_TRUE(socket->Connect(u"127.0.0.1", peer.port()));
    // The result always comes later, from the event loop.
    EXPECT_EQ(0, sink.Count(SinkEvent::ConnectResult));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
    EXPECT_EQ(0, sink.events[0].error);
    EXPECT_EQ(u"", sink.events[0].text);
}

TEST_F(ClientSocketTest, ConnectsByNameAndByNetworkOrderAddress)
{
    ASSERT_TRUE(socket->Connect(u"localhost", peer.port()));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
    EXPECT_EQ(0, sink.events.back().error);
    // The link has to be closed before the next attempt, because a connected socket refuses to
    // connect. The first result stays recorded, so the second attempt waits for a count of 2.
    socket->Close(false);

    // 127.0.0.1 with its first octet in the lowest byte.
    ASSERT_TRUE(socket->ConnectIP(0x0100007F, peer.port()));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 2; }));
    EXPECT_EQ(0, sink.events.back().error);
}

TEST_F(ClientSocketTest, RefusedConnectionReports10061WithText)
{
    ASSERT_TRUE(socket->Connect(u"127.0.0.1", UnusedPort()));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
    EXPECT_EQ(SOCKET_ERROR_REFUSED, sink.events[0].error);
    // Only the presence of a text is checked, not its wording.
    EXPECT_FALSE(sink.events[0].text.empty());
    // The socket is idle again and may try once more.
    EXPECT_TRUE(socket->Connect(u"127.0.0.1", peer.port()));
}

TEST_F(ClientSocketTest, UnknownNameReportsAnErrorNotAHang)
{
    // An empty label is refused by the resolver itself, so no name server
    // is asked.
    ASSERT_TRUE(socket->Connect(u"host..with.empty.label", peer.port()));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
    EXPECT_EQ(11001, sink.events[0].error);
}

TEST_F(ClientSocketTest, ConnectThatCannotStartReturnsFalse)
{
    // A separate socket without a sink is needed here because SetUp has already bound the
    // fixture's own. A null sink is refused and does not count as bound.
    ClientSocket* unbound = new ClientSocket();
    EXPECT_FALSE(unbound->Connect(u"127.0.0.1", peer.port())) << "no sink";
    EXPECT_FALSE(unbound->BindSink(nullptr));
    unbound->Release();

    EXPECT_FALSE(socket->Connect(u"", peer.port()));
    EXPECT_FALSE(socket->Connect(u"   ", peer.port()));
    EXPECT_FALSE(socket->Connect(nullptr, peer.port()));
    EXPECT_FALSE(socket->Connect(u"127.0.0.1", 0));

    ProxySettings proxy;
    proxy.type = PROXY_SOCKS5;
    proxy.port = 1080;
    // The server name is left empty on purpose of the case: the incomplete settings show up as a
    // refused Connect, not as a later connect result.
    socket->ApplyProxy(proxy);
    EXPECT_FALSE(socket->Connect(u"127.0.0.1", peer.port())) << "proxy without server";
    proxy.type = PROXY_NONE;
    // Direct connections have to be restored here, or the attempt below would be refused for the
    // proxy and not for the state it is meant to check.
    socket->ApplyProxy(proxy);

    ASSERT_TRUE(socket->Connect(u"127.0.0.1", peer.port()));
    EXPECT_FALSE(socket->Connect(u"127.0.0.1", peer.port())) << "while connecting";
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
    EXPECT_FALSE(socket->ConnectIP(0x0100007F, peer.port())) << "while connected";
    // Gives a result queued by one of the refused calls time to appear. Only one Connect above
    // returned true, so the count has to stay at 1.
    SpinEventLoop();
    EXPECT_EQ(1, sink.Count(SinkEvent::ConnectResult)) << "a refused call is never followed by a result";
}

TEST_F(ClientSocketTest, MessagesTravelBothWays)
{
    ConnectToPeer(peer);
    ASSERT_TRUE(socket->SendData(1, 2, "abc", 3));
    ASSERT_TRUE(socket->SendData(3, 4));
    // A packet is an 8-byte head followed by its data, so this is 8 + 3 bytes and then 8 bytes for
    // the packet without data, 19 in all.
    const QByteArray expected = Packet(1, 2, "abc") + Packet(3, 4);
    ASSERT_TRUE(peer.WaitForBytes(expected.size()));
    EXPECT_EQ(expected, peer.received);

    // Two packets in one write, then one split across two writes.
    const QByteArray split = Packet(2, 0xFFFF, QByteArray(300, 'x'));
    peer.Send(Packet(1, 100, "first") + Packet(1, 101));
    // Five bytes end inside the 8-byte head of a 308-byte packet, so the receiver cannot even read
    // the whole head yet and has to keep the piece.
    peer.Send(split.left(5));
    // Waiting for two messages before sending the other 303 bytes makes sure the whole packets are
    // delivered while the piece is still held back, and that the two writes are not merged on the
    // way.
    ASSERT_TRUE(WaitForMessages(2));
    peer.Send(split.mid(5));
    ASSERT_TRUE(WaitForMessages(3));

    const auto messages = sink.Messages();
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(Command(1, 100), messages[0].command);
    EXPECT_EQ("first", messages[0].data);
    EXPECT_EQ(Command(1, 101), messages[1].command);
    EXPECT_TRUE(messages[1].data.isEmpty());
    EXPECT_EQ(Command(2, 0xFFFF), messages[2].command);
    EXPECT_EQ(QByteArray(300, 'x'), messages[2].data);
    // Counts whole packets, not reads: the split one adds one although it came in two parts.
    EXPECT_EQ(3u, socket->CountReceivedPackets());
}

TEST_F(ClientSocketTest, SendLimitIs16376DataBytes)
{
    // One byte more than the limit, yet still within a WORD, so the cast in the call below passes
    // the true size and the refusal is about the limit.
    const QByteArray tooLarge(16377, 'y');
    EXPECT_FALSE(socket->SendData(1, 1, "a", 1)) << "not connected";
    EXPECT_FALSE(socket->SendData(1, 1)) << "not connected";

    ConnectToPeer(peer);
    EXPECT_FALSE(socket->SendData(1, 1, tooLarge.constData(), WORD(tooLarge.size())));
    // A null pointer is refused when the size is not zero; the two-argument form is the way to
    // send no data.
    EXPECT_FALSE(socket->SendData(1, 1, nullptr, 5));
    const QByteArray largest(16376, 'z');
    ASSERT_TRUE(socket->SendData(7, 8, largest.constData(), WORD(largest.size())));
    // 16376 data bytes and the 8-byte head make 16384, the largest packet.
    ASSERT_TRUE(peer.WaitForBytes(16384));
    // Anything a refused send had put on the wire would arrive during this spin and make the
    // comparison fail.
    SpinEventLoop();
    EXPECT_EQ(Packet(7, 8, largest), peer.received) << "nothing of the refused sends went out";
}

// A server that does not read for a while: the kernel takes only part of
// what is sent, the rest waits in the socket, and everything arrives whole
// and in order once the server reads, also what is sent while it catches up.
TEST_F(ClientSocketTest, SendsBeyondWhatTheKernelTakesArriveWholeAndInOrder)
{
    ConnectToPeer(peer);
    // Far more than the loopback link's send and receive buffers together.
    constexpr int kBurst = 600;
    QByteArray expected;
    const auto sendBurst = [&](int first) {
        for (int i = first; i < first + kBurst; ++i) {
            // Sizes run from 16376 down to 16370 bytes, the fill byte changes from packet to
            // packet and the sub command carries i, so a lost, cut or swapped packet changes the
            // stream. With i below 1200 the main command stays 1.
            const QByteArray data(qsizetype(kPacketMaxDataSize) - (i % 7), char(i));
            ASSERT_TRUE(socket->SendData(WORD(1 + i / 0x10000), WORD(i), data.constData(), WORD(data.size())));
            expected += Packet(WORD(1 + i / 0x10000), WORD(i), data);
        }
    };
    // The peer reads from the same thread's event loop, which does not turn during the burst, so
    // nothing is taken out of the kernel's buffers until the wait below.
    sendBurst(0);
    // Stopping at half leaves the rest of the first burst on its way, so the second burst has to
    // queue behind older bytes and must not overtake them.
    ASSERT_TRUE(peer.WaitForBytes(expected.size() / 2));
    sendBurst(kBurst);
    ASSERT_TRUE(peer.WaitForBytes(expected.size()));
    SpinEventLoop();
    EXPECT_EQ(expected.size(), peer.received.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two arrays of nearly 20 MB each.
    EXPECT_TRUE(expected == peer.received) << "every packet whole and in order";
    EXPECT_EQ(0, sink.Count(SinkEvent::LinkClosed));
}

TEST_F(ClientSocketTest, PeerCloseDeliversWhatCameFirstThenTellsTrue)
{
    ConnectToPeer(peer);
    peer.Send(Packet(1, 1, "a") + Packet(1, 2, "b"));
    peer.CloseClient();
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::LinkClosed) == 1; }));
    // The four are the connect result, the two messages and the close, in that order, which the
    // checks by index rely on.
    ASSERT_EQ(4u, sink.events.size());
    EXPECT_EQ(SinkEvent::Message, sink.events[1].kind);
    EXPECT_EQ(SinkEvent::Message, sink.events[2].kind);
    EXPECT_TRUE(sink.events[3].closedByPeer);
    EXPECT_EQ(2u, socket->CountReceivedPackets()) << "still readable after the close";
    EXPECT_FALSE(socket->SendData(1, 1));
}

TEST_F(ClientSocketTest, SinkRefusingAMessageClosesAndTellsFalse)
{
    ConnectToPeer(peer);
    // The sink records a message before it asks this reaction, so the refused packet is counted
    // too: one accepted and one refused make the 2 below.
    sink.onMessage = [](IClientSocket*, DWORD command) { return command != Command(1, 2); };
    peer.Send(Packet(1, 1) + Packet(1, 2) + Packet(1, 3));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::LinkClosed) == 1; }));
    EXPECT_EQ(2, sink.Count(SinkEvent::Message)) << "the message after the refused one is dropped";
    EXPECT_FALSE(sink.Last(SinkEvent::LinkClosed)->closedByPeer);
    // The peer does not close by itself in this test, so a client that is gone proves that the
    // socket shut its own end.
    EXPECT_TRUE(WaitUntil([&] { return peer.ClientGone(); })) << "the link is really closed";
    // Leaves time for a second close report, which the last count would show.
    SpinEventLoop();
    EXPECT_EQ(1, sink.Count(SinkEvent::LinkClosed));
}

TEST_F(ClientSocketTest, FramingErrorDeliversGoodPacketsThenTellsFalse)
{
    // The words have their low byte first: 07 00 is a size of 7, below the 8-byte head, and 01 40
    // is 0x4001, or 16385, one above the largest packet. The explicit length of 8 is needed
    // because the heads contain zero bytes, which would otherwise end the string.
    const std::pair<const char*, QByteArray> badHeads[] = {
        {"size 7", QByteArray("\x07\x00\x01\x00\x01\x00\x01\x00", 8)},
        {"size 16385", QByteArray("\x01\x40\x01\x00\x01\x00\x01\x00", 8)},
        {"version 2", QByteArray("\x08\x00\x02\x00\x01\x00\x01\x00", 8)},
        {"byte 3 set", QByteArray("\x08\x00\x01\x07\x01\x00\x01\x00", 8)},
    };
    for (const auto& [name, bad] : badHeads) {
        SCOPED_TRACE(name);
        // ConnectToPeer waits for exactly one connect result, so the events of the round before
        // have to go. The same socket serves all four rounds, which also shows that it can connect
        // again after a framing error.
        sink.events.clear();
        ScriptedPeer target;
        ConnectToPeer(target);
        // The bad head sits between good packets in one write: the two before it have to be
        // delivered, and the one after it must not be, so exactly two messages count.
        target.Send(Packet(1, 1, "one") + Packet(1, 2, "two") + bad + Packet(1, 3));
        ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::LinkClosed) == 1; }));
        ASSERT_EQ(2, sink.Count(SinkEvent::Message));
        EXPECT_EQ("two", sink.Messages()[1].data);
        EXPECT_FALSE(sink.Last(SinkEvent::LinkClosed)->closedByPeer);
        EXPECT_TRUE(WaitUntil([&] { return target.ClientGone(); }));
    }
}

TEST_F(ClientSocketTest, CloseInsideCallbackDropsTheRestAndTellsNothing)
{
    ConnectToPeer(peer);
    // The reaction returns true, so the end of delivery comes from Close alone and not from a
    // refused message. A close asked for by the owner is not reported back as LinkClosed.
    sink.onMessage = [](IClientSocket* link, DWORD) {
        link->Close(false);
        return true;
    };
    peer.Send(Packet(1, 1) + Packet(1, 2) + Packet(1, 3));
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_TRUE(WaitUntil([&] { return peer.ClientGone(); }));
    SpinEventLoop();
    EXPECT_EQ(1, sink.Count(SinkEvent::Message));
    EXPECT_EQ(0, sink.Count(SinkEvent::LinkClosed));
    // The two packets behind the first are dropped before they are counted.
    EXPECT_EQ(1u, socket->CountReceivedPackets());
}

TEST_F(ClientSocketTest, ReconnectInsideCallbackStartsClean)
{
    ConnectToPeer(peer);
    ScriptedPeer second;
    sink.onMessage = [&](IClientSocket* link, DWORD) {
        link->Close(false);
        EXPECT_TRUE(link->Connect(u"127.0.0.1", second.port()));
        sink.onMessage = nullptr;
        return true;
    };
    // The second packet belongs to the link that the reaction closes while handling the first. It
    // must not turn up on the new link, whose only packet is (5, 5).
    peer.Send(Packet(1, 1) + Packet(1, 2));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 2; }));
    EXPECT_EQ(0, sink.events.back().error);
    EXPECT_EQ(0u, socket->CountReceivedPackets()) << "the count starts again";
    ASSERT_TRUE(second.WaitForClient());
    second.Send(Packet(5, 5, "new"));
    // Two messages are one from each link. Had the leftover (1, 2) been delivered, it would stand
    // at index 1 in place of (5, 5).
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(Command(5, 5), sink.Messages()[1].command) << "nothing of the first link leaked in";
}

TEST_F(ClientSocketTest, ReleaseInsideEachCallbackIsSafe)
{
    enum class Where { ConnectResult, Message, LinkClosed };
    for (Where where : {Where::ConnectResult, Where::Message, Where::LinkClosed}) {
        SCOPED_TRACE(int(where));
        RecordingSink local;
        ClientSocket* released = new ClientSocket();
        // Turns null when the object is really deleted, which tells a Release that only asked for
        // deletion from one that carried it out.
        QPointer<ClientSocket> alive = released;
        ASSERT_TRUE(released->BindSink(&local));
        const auto release = [&](IClientSocket* link) {
            EXPECT_EQ(static_cast<IClientSocket*>(released), link);
            link->Release();
            // The socket's own code is still on the call stack below this reaction, so deleting it
            // here would leave that code running on a dead object.
            EXPECT_FALSE(alive.isNull()) << "deletion waits for the callback to return";
        };
        if (where == Where::ConnectResult)
            local.onConnectResult = [&](IClientSocket* link, int) { release(link); };
        if (where == Where::Message)
            local.onMessage = [&](IClientSocket* link, DWORD) {
                release(link);
                return true;
            };
        if (where == Where::LinkClosed)
            local.onLinkClosed = [&](IClientSocket* link, bool) { release(link); };

        ScriptedPeer target;
        ASSERT_TRUE(released->Connect(u"127.0.0.1", target.port()));
        ASSERT_TRUE(target.WaitForClient());
        // Two packets are sent so that a second one is waiting when the release happens in the
        // first message; it must not be delivered.
        target.Send(Packet(1, 1) + Packet(1, 2));
        if (where == Where::LinkClosed)
            target.CloseClient();
        // WaitUntil also sends deferred deletions, so the object can go away inside this wait.
        ASSERT_TRUE(WaitUntil([&] { return alive.isNull(); }));
        SpinEventLoop();
        // Release in the connect result leaves 1 event, in the first message 2 (the result and
        // that message), and in the close 4 (the result, both messages and the close).
        const int expectedEvents = where == Where::ConnectResult ? 1 : where == Where::Message ? 2 : 4;
        EXPECT_EQ(expectedEvents, int(local.events.size())) << "no call after the release";
    }
}

// A sink that asks the user something runs a modal loop inside its call.
// Whatever the server sends meanwhile (here: the rest of a logon, sent
// after the question came up) is delivered, in order, as soon as the call
// returns, without the server sending anything more; a close by the server
// during the question comes after those packets.
TEST_F(ClientSocketTest, PacketsThatArriveDuringAModalSinkCallFollowWhenItReturns)
{
    enum class Asker { FirstMessage, ConnectResult };
    struct Case {
        const char* name;
        Asker asker;
        bool serverClosesMeanwhile;
    };
    const Case cases[] = {
        {"question on the first message", Asker::FirstMessage, false},
        {"question on the first message, server closes", Asker::FirstMessage, true},
        {"question on the connect result", Asker::ConnectResult, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink local;
        ClientSocket* link = new ClientSocket();
        ASSERT_TRUE(link->BindSink(&local));
        ScriptedPeer server;
        // Three packets of different sizes, so that their order can be told from the commands and
        // the middle one from its 3000 bytes.
        const QByteArray rest = Packet(100, 3, "reply") + Packet(101, 1, QByteArray(3000, 'L')) + Packet(100, 9);
        bool asking = false;
        bool loopBackAfterAnswer = false;
        int messagesBeforeLoopBack = -1;
        // The question: a nested event loop, answered once the server's bytes
        // have arrived and the loop has seen them come in.
        const auto ask = [&] {
            asking = true;
            QEventLoop question;
            // The first timer lets the question come up before anything is sent. The second is
            // started inside it, so the nested loop runs another 300 ms with the bytes already on
            // their way, and a delivery made too early would meet asking still set.
            QTimer::singleShot(50, [&] {
                server.Send(rest);
                if (c.serverClosesMeanwhile)
                    server.CloseClient();
                QTimer::singleShot(300, &question, &QEventLoop::quit);
            });
            question.exec();
            asking = false;
            // Runs only when control is back in the outer event loop.
            QTimer::singleShot(0, [&] {
                loopBackAfterAnswer = true;
                // Taken at the first timer after the answer. If the packets waited for more data
                // from the server, this number would fall short of the expected one even if they
                // came later.
                messagesBeforeLoopBack = local.Count(SinkEvent::Message);
            });
        };
        local.onConnectResult = [&](IClientSocket*, int) {
            if (c.asker == Asker::ConnectResult) {
                // The connect result can come before the peer has accepted, and the question's
                // timer sends through the accepted client, so that has to exist first.
                ASSERT_TRUE(server.WaitForClient());
                ask();
            }
        };
        local.onMessage = [&](IClientSocket*, DWORD command) {
            EXPECT_FALSE(asking) << "no delivery inside the question";
            // The packets sent during the question carry other commands, so the question is asked
            // only once.
            if (c.asker == Asker::FirstMessage && command == Command(100, 2))
                ask();
            return true;
        };
        local.onLinkClosed = [&](IClientSocket*, bool) { EXPECT_FALSE(asking) << "no close inside the question"; };

        ASSERT_TRUE(link->Connect(u"127.0.0.1", server.port()));
        ASSERT_TRUE(server.WaitForClient());
        if (c.asker == Asker::FirstMessage)
            server.Send(Packet(100, 2, "version notice, may continue"));
        ASSERT_TRUE(WaitUntil([&] { return loopBackAfterAnswer; }));
        // The message that raises the question comes on top of the three sent during it, making 4;
        // a question in the connect result has only the three.
        const int expected = c.asker == Asker::FirstMessage ? 4 : 3;
        EXPECT_EQ(expected, messagesBeforeLoopBack) << "delivered right after the answer";
        const std::vector<SinkEvent> messages = local.Messages();
        ASSERT_EQ(expected, int(messages.size()));
        // Counting back from the end finds the first packet of the rest in both forms: index 1 of
        // 4 or index 0 of 3.
        EXPECT_EQ(Command(100, 3), messages[expected - 3].command);
        EXPECT_EQ(3000, messages[expected - 2].data.size());
        EXPECT_EQ(Command(100, 9), messages[expected - 1].command);
        if (c.serverClosesMeanwhile) {
            // The close is waited for separately because the snapshot above covers messages only.
            ASSERT_TRUE(WaitUntil([&] { return local.Count(SinkEvent::LinkClosed) == 1; }));
            EXPECT_TRUE(local.Last(SinkEvent::LinkClosed)->closedByPeer);
            EXPECT_EQ(SinkEvent::LinkClosed, local.events.back().kind) << "the close comes after the packets";
        } else {
            EXPECT_EQ(0, local.Count(SinkEvent::LinkClosed));
            EXPECT_TRUE(link->SendData(100, 4)) << "the link still stands";
        }
        link->Release();
        SpinEventLoop();
    }
}

namespace {

// What Qt says about its sockets while a test runs.
std::vector<std::string> g_socketWarnings;

void KeepSocketWarnings(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.contains(QStringLiteral("Socket")))
        g_socketWarnings.push_back(text.toStdString());
}

}

// A server killed with requests it has not read resets the link. Whatever
// the sink was doing then (answering each message with a send, or working
// slowly through a long backlog, as the room does when it hands every game
// message to its game client and waits for it), the loss is told as a close
// by the server soon after the reset, the rest of a dead server's backlog
// is dropped, and nothing more is written on the broken link.
TEST_F(ClientSocketTest, AResetLinkIsToldWhateverTheSinkWasDoing)
{
    struct Case {
        const char* name;
        int messages;
        bool answersEach;
        std::chrono::microseconds callCost;
    };
    // Working through 20000 messages at 2 ms each would take at least 40 s, twice what WaitUntil
    // allows, so the long cases pass only if the reset cuts the backlog short.
    const Case cases[] = {
        {"the sink answers each message", 3, true, std::chrono::microseconds(0)},
        {"slow sink calls behind a long backlog", 20000, false, std::chrono::microseconds(2000)},
        {"slow answering sink calls behind a long backlog", 20000, true, std::chrono::microseconds(2000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink local;
        ClientSocket* link = new ClientSocket();
        ASSERT_TRUE(link->BindSink(&local));
        ScriptedPeer server;
        std::chrono::steady_clock::time_point resetAt;
        bool failedSendSeen = false;
        local.onMessage = [&](IClientSocket* socket, DWORD) {
            // The event is recorded before this reaction runs, so the count is 1 exactly during
            // the first message, and the reset is sent once.
            if (local.Count(SinkEvent::Message) == 1) {
                server.ResetClient();
                resetAt = std::chrono::steady_clock::now();
                // The reset reaches this end while the call still runs.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // A send that fails here must not report the close from inside the message call; the
            // reaction only notes the failure and still accepts the message.
            if (c.answersEach && !socket->SendData(2, 202))
                failedSendSeen = true;
            std::this_thread::sleep_for(c.callCost);
            return true;
        };
        g_socketWarnings.clear();
        // From here until it is put back, this handler replaces the usual one, and texts without
        // the word Socket are dropped.
        const QtMessageHandler previous = qInstallMessageHandler(KeepSocketWarnings);
        ASSERT_TRUE(link->Connect(u"127.0.0.1", server.port()));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(WaitUntil([&] { return local.Count(SinkEvent::ConnectResult) == 1; }));
        QByteArray stream;
        for (int i = 0; i < c.messages; ++i)
            stream += Packet(102, WORD(i));
        // The whole backlog goes out before the first message is handled, 160000 bytes in the long
        // cases, since each packet is just its 8-byte head.
        server.Send(stream);
        const bool told = WaitUntil([&] { return local.Count(SinkEvent::LinkClosed) == 1; });
        const auto tookToTell = std::chrono::steady_clock::now() - resetAt;
        SpinEventLoop();
        // The earlier handler is put back before the next ASSERT, which would leave the test on
        // failure and keep the replacement installed.
        qInstallMessageHandler(previous);
        ASSERT_TRUE(told);
        EXPECT_TRUE(local.Last(SinkEvent::LinkClosed)->closedByPeer);
        EXPECT_EQ(SinkEvent::LinkClosed, local.events.back().kind) << "nothing after the close";
        // A generous bound on "soon": working through the backlog would
        // take well over ten seconds.
        EXPECT_LT(tookToTell, std::chrono::seconds(3));
        // For 3 messages the half is 1, so the bound is 2 and only the first message may arrive;
        // for 20000 it is 10000, which proves that the backlog was dropped.
        EXPECT_LT(local.Count(SinkEvent::Message), std::max(2, c.messages / 2));
        // Checks both ways: an answering sink must have seen a send fail, and in the silent case
        // the flag must have stayed false.
        EXPECT_EQ(c.answersEach, failedSendSeen);
        EXPECT_FALSE(link->SendData(2, 202));
        EXPECT_TRUE(g_socketWarnings.empty()) << ::testing::PrintToString(g_socketWarnings);
        link->Release();
        SpinEventLoop();
    }
}

// Outside any sink call (a request the user makes), the send that finds
// the link reset is the only sign of it: the loss follows from the event
// loop, never from inside the send.
TEST_F(ClientSocketTest, ASendThatFindsTheLinkResetEndsItFromTheEventLoop)
{
    ConnectToPeer(peer);
    peer.ResetClient();
    // Sleeping gives the kernel time to take in the reset without turning the event loop. A spin
    // here would let the socket notice the loss first, and the send would no longer be what finds
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(socket->SendData(2, 202));
    // Nothing has run the event loop since the send, so an event here could only have come from
    // inside it.
    EXPECT_EQ(0, sink.Count(SinkEvent::LinkClosed));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::LinkClosed) == 1; }));
    EXPECT_TRUE(sink.Last(SinkEvent::LinkClosed)->closedByPeer);
    SpinEventLoop();
    EXPECT_EQ(1, sink.Count(SinkEvent::LinkClosed));
}

TEST_F(ClientSocketTest, CountStartsAgainWithEachConnect)
{
    ConnectToPeer(peer);
    peer.Send(Packet(1, 1) + Packet(1, 2));
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(2u, socket->CountReceivedPackets());
    socket->Close(false);
    EXPECT_EQ(2u, socket->CountReceivedPackets()) << "readable after the close";
    ASSERT_TRUE(socket->Connect(u"127.0.0.1", peer.port()));
    // Checked straight after Connect returns, with no wait between: the count restarts with the
    // attempt, not with its result.
    EXPECT_EQ(0u, socket->CountReceivedPackets());
}

TEST_F(ClientSocketTest, SilentProxyTimesOutWith10060)
{
    // A proxy that takes the connection and never answers the greeting.
    for (BYTE type : {BYTE(PROXY_SOCKS4), BYTE(PROXY_SOCKS5)}) {
        SCOPED_TRACE(int(type));
        RecordingSink local;
        ClientSocket* quick = new ClientSocket(300);
        ASSERT_TRUE(quick->BindSink(&local));
        // A ScriptedPeer accepts and gathers bytes but sends only when told to, which makes it a
        // proxy that stays silent.
        ScriptedPeer silentProxy;
        ProxySettings proxy;
        proxy.type = type;
        proxy.port = silentProxy.port();
        proxy.server = u"127.0.0.1";
        quick->ApplyProxy(proxy);
        // The fixture's peer is just the destination named to the proxy. The proxy never answers,
        // so the attempt ends before that destination matters.
        ASSERT_TRUE(quick->Connect(u"127.0.0.1", peer.port()));
        ASSERT_TRUE(WaitUntil([&] { return local.Count(SinkEvent::ConnectResult) == 1; }));
        EXPECT_EQ(SOCKET_ERROR_TIMED_OUT, local.events[0].error);
        EXPECT_FALSE(local.events[0].text.empty());
        // Reporting the timeout is not enough; the connection to the proxy has to be dropped as
        // well.
        EXPECT_TRUE(WaitUntil([&] { return silentProxy.ClientGone(); })) << "the attempt was ended";
        quick->Release();
    }
}

TEST_F(ClientSocketTest, CloseDuringAttemptEndsItWithoutResult)
{
    ProxySettings proxy;
    proxy.type = PROXY_SOCKS5;
    ScriptedPeer silentProxy;
    proxy.port = silentProxy.port();
    proxy.server = u"localhost";
    socket->ApplyProxy(proxy);
    ASSERT_TRUE(socket->Connect(u"127.0.0.1", peer.port()));
    // A SOCKS5 greeting has at least 3 bytes: the version, the number of methods and one method.
    // Once they are here, the attempt is past the TCP connect and waiting for the proxy, which is
    // the state Close has to end.
    ASSERT_TRUE(silentProxy.WaitForBytes(3));
    socket->Close(false);
    EXPECT_TRUE(WaitUntil([&] { return silentProxy.ClientGone(); }));
    SpinEventLoop();
    // Neither a connect result nor a close is told, since the owner ended the attempt itself.
    EXPECT_TRUE(sink.events.empty());
}

TEST(ClientSocketFactory, BasekitLibraryCreatesTheSocket)
{
    EnsureApplication();
    const std::string path = std::string(JV_HALL_DIR) + "/Basekit.so";
    // RTLD_NOW resolves the library's functions at load, so a missing one fails here with a text
    // from dlerror and not at a later call. RTLD_LOCAL keeps its symbols out of the lookup for
    // others.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, library) << dlerror();
    auto factory = reinterpret_cast<ComponentFactory>(dlsym(library, "CreateClientSocket"));
    ASSERT_NE(nullptr, factory);

    auto* created = static_cast<IClientSocket*>(factory(IID_IClientSocket, VER_IClientSocket));
    ASSERT_NE(nullptr, created);
    EXPECT_TRUE(created->IsValid());
    // Asking for the base interface has to give the same address, and asking for one the socket
    // does not implement gives null.
    EXPECT_EQ(created, created->QueryInterface(IID_IGameBase, 0x01020100));
    EXPECT_EQ(nullptr, created->QueryInterface(IID_IClientSocketSink, VER_IClientSocketSink));
    RecordingSink sink;
    EXPECT_TRUE(created->BindSink(&sink));
    EXPECT_TRUE(created->Release());

    EXPECT_EQ(nullptr, factory(IID_IClientSocket, 0x01020100)) << "other main version";
    EXPECT_EQ(nullptr, factory(IID_IClientSocket, 0x01010200)) << "newer sub version";
    EXPECT_EQ(nullptr, factory(IID_IClientSocketSink, VER_IClientSocketSink));
    // The object was released before this point, because its code lives in the library, and the
    // factory pointer must not be used after it.
    dlclose(library);
}
