// The mahjong room's fixed round, the round script that makes the room
// peer's shuffled deal known to a test: the player's 14 tiles (the banker's),
// the wall's draws for him (a flower among them) and the opponent's
// discards. The hand waits on every number once its odd honour is gone; the
// fifth draw wins.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

inline QJsonObject MahjongFixedRound(QJsonObject round = QJsonObject())
{
    round["hand"] = QJsonArray {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09, 0x35};
    round["wall"] = QJsonArray {0x36, 0x42, 0x37, 0x05, 0x32, 0x03};
    round["discards"] = QJsonArray {0x31, 0x36, 0x33, 0x37, 0x04, 0x34, 0x32};
    return round;
}
