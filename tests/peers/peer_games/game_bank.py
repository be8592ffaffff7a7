"""The in-game bank of the betting tables' scripts: the game client's bank
order (88 bytes) checked field by field and answered with the bank reply
(552 bytes) the client shows, the player's coins and bank balance moved.
A server's bank is the room's bank too: once coins have moved, the room
hears the player's new coins and bank amount in its score notice."""
import hashlib
import struct

ORDER_SIZE = 88
REPLY_SIZE = 552


def text_field(text, characters):
    units = text.encode("utf-16-le")[:2 * (characters - 1)]
    return units + bytes(2 * characters - len(units))


def password_digest(data):
    units = data[4:70]
    text = units.decode("utf-16-le").split("\0", 1)[0]
    if any(units[2 * len(text):]):
        return None
    return text


def answer_order(connection, data):
    """The reply to one bank order and whether coins moved; a malformed
    order raises the connection's BadRequest. A withdrawal needs the bank
    password, a deposit does not."""
    if len(data) != ORDER_SIZE:
        raise connection.bad_request("bank order of %d bytes" % len(data))
    player = connection.player
    user_id = struct.unpack_from("<I", data, 0)[0]
    if user_id != player["userId"]:
        raise connection.bad_request("bank order for user %d" % user_id)
    digest = password_digest(data)
    if digest is None or (digest and (len(digest) != 32 or any(c not in "0123456789abcdef" for c in digest))):
        raise connection.bad_request("bank order password is not an MD5 digest")
    deposit = data[70]
    amount = struct.unpack_from("<q", data, 72)[0]
    if deposit not in (0, 1) or amount <= 0 or any(data[71:72]) or any(data[80:88]):
        raise connection.bad_request("bank order flag %d amount %d" % (deposit, amount))
    coins, bank = player.get("coins", 0), player.get("bank", 0)
    wanted = hashlib.md5(connection.server.bank_password.encode("gb18030")).hexdigest()
    result, text = 0, "存取成功"
    if not deposit and digest != wanted:
        result, text = 1, "银行密码错误"
    elif deposit and amount <= coins:
        coins, bank = coins - amount, bank + amount
    elif not deposit and amount <= bank:
        coins, bank = coins + amount, bank - amount
    else:
        result, text = 1, "金额不足"
    player["coins"], player["bank"] = coins, bank
    reply = bytearray(REPLY_SIZE)
    struct.pack_into("<II", reply, 0, player["userId"], result)
    reply[8:520] = text_field(text, 256)
    struct.pack_into("<qq", reply, 520, coins, bank)
    return bytes(reply), result == 0
