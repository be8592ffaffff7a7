#!/usr/bin/env python3
"""A small HTTP server of user photos for the lobby's photo loader tests.

It listens on 127.0.0.1 (port 0 picks a free one), prints "PORT <number>"
once it listens, and answers GET /UserFiles/ClientUserPhoto/<id>/<name>:
  - id 404: a 200 answer that is an HTML page (a not-found page);
  - id 405: a page that begins with "<!DOCTYPE HTML PUBLIC";
  - id 406: a file that begins with "<HTML>" in capitals (a photo all the same);
  - id 21 and 22: a file of exactly that many bytes;
  - id 777: a content length of 50000 bytes, of which 1000 are sent before
    the connection is closed;
  - id 888: a file of 100000 bytes;
  - id 999: a status 404 without a body;
  - id 1000: a content length of 300 MB, sent for as long as the client reads;
  - id 1001: a redirect to its own address, for ever;
  - ids 2000, 2001, 8388608 and 8388609: a file of exactly that many bytes
    whose first 100 bytes come half a second before the rest;
  - id 3000: a content length of 2000 bytes, then 100000 bytes on the same
    connection before it is closed;
  - ids 4000 to 4009: a 60-byte picture that drips, one byte a second, for
    as long as the client reads;
  - any other id: a 60-byte picture whose bytes name the id and the name.
Every request is printed on stdout as "GET <path>". GET /counts answers
"requests <n> bytes <m>": the requests for ids 1000 and 1001 and the
bytes of photo data sent for them so far.
"""

import argparse
import http.server
import re
import sys
import threading
import time

PATH = re.compile(r"^/UserFiles/ClientUserPhoto/(\d+)/(Big|Small)\.bmp$")
HUGE_LENGTH = 300 * 1000 * 1000
COUNTS_LOCK = threading.Lock()
COUNTS = {"requests": 0, "bytes": 0}


def count(requests=0, sent=0):
    with COUNTS_LOCK:
        COUNTS["requests"] += requests
        COUNTS["bytes"] += sent


class Photos(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, body, content_type="image/bmp", length=None):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        print("GET %s" % self.path, flush=True)
        if self.path == "/counts":
            with COUNTS_LOCK:
                text = "requests %d bytes %d" % (COUNTS["requests"], COUNTS["bytes"])
            self.answer(text.encode("ascii"), "text/plain")
            return
        match = PATH.match(self.path)
        if not match:
            self.send_error(404)
            return
        user, name = int(match.group(1)), match.group(2)
        if user == 404:
            self.answer(b"<html><body>not found</body></html>", "text/html")
        elif user == 405:
            self.answer(b"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html></html>", "text/html")
        elif user == 406:
            self.answer(b"<HTML>" + bytes(range(40)))
        elif user in (21, 22):
            self.answer(b"B" * user)
        elif user == 777:
            self.answer(b"x" * 1000, length=50000)
            self.wfile.flush()
            self.close_connection = True
        elif user == 888:
            self.answer(bytes(i % 251 for i in range(100000)))
        elif user == 1000:
            count(requests=1)
            self.send_response(200)
            self.send_header("Content-Type", "image/bmp")
            self.send_header("Content-Length", str(HUGE_LENGTH))
            self.end_headers()
            block = b"B" * 65536
            try:
                for _ in range(HUGE_LENGTH // len(block)):
                    self.wfile.write(block)
                    count(sent=len(block))
            except OSError:
                pass
            self.close_connection = True
        elif user == 1001:
            count(requests=1)
            self.send_response(302)
            self.send_header("Location", self.path)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif user in (2000, 2001, 8388608, 8388609):
            body = bytes(i % 251 for i in range(user))
            self.send_response(200)
            self.send_header("Content-Type", "image/bmp")
            self.send_header("Content-Length", str(user))
            self.end_headers()
            try:
                self.wfile.write(body[:100])
                self.wfile.flush()
                time.sleep(0.5)
                self.wfile.write(body[100:])
            except OSError:
                pass
            self.close_connection = True
        elif user == 3000:
            self.answer(b"L" * 100000, length=2000)
            self.close_connection = True
        elif 4000 <= user <= 4009:
            body = ("BM photo %d %s" % (user, name)).encode("ascii")
            body += b"." * (60 - len(body))
            self.send_response(200)
            self.send_header("Content-Type", "image/bmp")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                for byte in body:
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
            self.close_connection = True
        elif user == 999:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            body = ("BM photo %d %s" % (user, name)).encode("ascii")
            self.answer(body + b"." * (60 - len(body)))


def main(argv):
    parser = argparse.ArgumentParser(description="User photos over HTTP for the lobby's tests.")
    parser.add_argument("--port", type=int, default=0)
    options = parser.parse_args(argv)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Photos)
    server.daemon_threads = True
    print("PORT %d" % server.server_port, flush=True)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except KeyboardInterrupt:
        sys.exit(0)
