#!/usr/bin/env python3
"""A phone verification service for the phone tests, on 127.0.0.1 and a free port.

The first line on stdout is "PORT <number>". Each test names its own service
address, so tests sharing the peer never see each other's requests:

    POST /<tag>/<query answer>/<check answer>
        records the request body under <tag> and answers with the query
        answer when the body's action is "cgetphone", with the check answer
        when it is "cphoneexist" (each followed by a line break).
    GET  /log/<tag>
        the bodies recorded under <tag>, in order, one per line.
"""

import http.server
import re
import sys
import threading

LOCK = threading.Lock()
BODIES = {}
ACTION = re.compile(rb'<request action="([a-z]+)">')


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = self.path.strip("/").split("/")
        if len(parts) == 2 and parts[0] == "log":
            with LOCK:
                bodies = list(BODIES.get(parts[1], []))
            self.reply(200, b"\n".join(bodies))
        else:
            self.reply(404, b"missing")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        parts = self.path.strip("/").split("/")
        if len(parts) != 3:
            self.reply(404, b"missing")
            return
        tag, query_answer, check_answer = parts
        with LOCK:
            BODIES.setdefault(tag, []).append(body)
        found = ACTION.search(body)
        action = found.group(1) if found else b""
        if action == b"cgetphone":
            self.reply(200, query_answer.encode() + b"\r\n")
        elif action == b"cphoneexist":
            self.reply(200, check_answer.encode() + b"\r\n")
        else:
            self.reply(400, b"unknown action")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    # The test closes our stdin when it is done; then the server ends.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    return 0


if __name__ == "__main__":
    sys.exit(main())
