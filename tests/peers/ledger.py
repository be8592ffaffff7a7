"""The hall's one record of each player's coins and bank, and of the
transfers made between its users, shared by the logon server and every room
server of a run.

Without a file the record lives in the process: every entry into the same
room server finds the balances the last one left. With a file (run-lobby
gives one to every server it starts) the servers of the run share it: each
change is made under an exclusive lock of "<file>.lock", read from the file
and written back whole through a new file put in its place, so a reader
never sees half a record.

The file holds {"accounts": {"<user id>": {"coins": n, "bank": n}},
"transfers": [[giver, receiver, amount, OLE date], ...]}.
"""
import fcntl
import json
import os
import threading


class Ledger:
    def __init__(self, path=None):
        self.path = path
        self.lock = threading.Lock()
        self.memory = {"accounts": {}, "transfers": []}

    def _read(self):
        if self.path is None:
            return self.memory
        try:
            with open(self.path, encoding="utf-8") as source:
                return json.load(source)
        except FileNotFoundError:
            return {"accounts": {}, "transfers": []}

    def _write(self, record):
        if self.path is None:
            self.memory = record
            return
        part = self.path + ".part"
        with open(part, "w", encoding="utf-8") as target:
            json.dump(record, target)
        os.replace(part, self.path)

    def _change(self, change):
        """Runs change(record) on the whole record under the lock and keeps
        what it made of it; its result is the caller's."""
        with self.lock:
            if self.path is None:
                return change(self.memory)
            with open(self.path + ".lock", "a") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                record = self._read()
                result = change(record)
                self._write(record)
                return result

    def balances(self, user_id, start):
        """The user's (coins, bank); `start` while the hall has no record of
        the user yet."""
        with self.lock:
            account = self._read()["accounts"].get(str(user_id))
        return (account["coins"], account["bank"]) if account else tuple(start)

    def move(self, user_id, start, coins, bank):
        """Adds `coins` and `bank` to the user's balances (kept from `start`
        when the hall has no record of the user yet); the new balances."""
        def apply(record):
            account = record["accounts"].setdefault(str(user_id), {"coins": start[0], "bank": start[1]})
            account["coins"] += coins
            account["bank"] += bank
            return account["coins"], account["bank"]
        return self._change(apply)

    def add_transfer(self, giver, receiver, amount, date):
        """Keeps a transfer for the records page; its number in the hall."""
        def apply(record):
            record["transfers"].append([giver, receiver, amount, date])
            return len(record["transfers"])
        return self._change(apply)

    def transfers_of(self, user_id):
        """The transfers the user gave or received, oldest first."""
        with self.lock:
            transfers = self._read()["transfers"]
        return [tuple(t) for t in transfers if user_id in (t[0], t[1])]
