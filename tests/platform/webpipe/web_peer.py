#!/usr/bin/env python3
"""A small HTTP server for the webpipe tests, on 127.0.0.1 and a free port.

The first line on stdout is "PORT <number>". Paths:
    GET  /utf8        "8,玩家" in UTF-8          GET /gb18030   the same in GB18030
    GET  /bom         the UTF-8 text behind a byte-order mark
    GET  /size/N      N bytes of "a"                GET /status/N  status N, body "status"
    GET  /redirect    302 to /utf8                  GET /redirect-ftp  302 to an ftp address
    GET  /chunked/N   N bytes of "b" without a length (chunked)
    POST /echo        "<content type>|<body>", the body as received
"""

import http.server
import sys
import threading

TEXT = "8,玩家"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path == "/utf8":
            self.reply(200, TEXT.encode("utf-8"))
        elif path == "/gb18030":
            self.reply(200, TEXT.encode("gb18030"))
        elif path == "/bom":
            self.reply(200, b"\xef\xbb\xbf" + TEXT.encode("utf-8"))
        elif path.startswith("/size/"):
            self.reply(200, b"a" * int(path[6:]))
        elif path.startswith("/status/"):
            self.reply(int(path[8:]), b"status")
        elif path == "/redirect":
            self.reply(302, b"", [("Location", "/utf8")])
        elif path == "/redirect-ftp":
            self.reply(302, b"", [("Location", "ftp://127.0.0.1/file")])
        elif path.startswith("/chunked/"):
            count = int(path[9:])
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, count, 4096):
                piece = b"b" * min(4096, count - start)
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        else:
            self.reply(404, b"missing")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.path == "/echo":
            self.reply(200, self.headers.get("Content-Type", "").encode("latin-1") + b"|" + body)
        else:
            self.reply(404, b"missing")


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
