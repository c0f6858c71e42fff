#!/usr/bin/env python3
"""An HTTP server for the table reader's tests: listens on every address of this machine, logs
the path of every request it gets to LOG_FILE (one line each, written before it answers), prints
its port on standard output, and serves until its standard input closes.

  /table.vot   the VOTable in VOTABLE_FILE
  /large       LARGE_BYTES bytes of a VOTable comment, with a Content-Length
  /stream      bytes without end or Content-Length (chunked), until the client leaves
  /slow        nothing for a minute
  /moved       a redirection to /table.vot on another host
  anything else: 404
A query after the path is logged and otherwise ignored.

usage: table_server.py LOG_FILE VOTABLE_FILE LARGE_BYTES
"""
import http.server
import socket
import socketserver
import sys
import threading
import time

log_path, votable_path, large_bytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
log_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with log_lock, open(log_path, "a") as log:
            log.write(self.path + "\n")
        try:
            self.answer()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def answer(self):
        path = self.path.split("?")[0]
        if path == "/table.vot":
            with open(votable_path, "rb") as f:
                self.send_bytes(200, f.read())
        elif path == "/large":
            self.send_bytes(200, b"<!--" + b"x" * (large_bytes - 7) + b"-->")
        elif path == "/stream":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"x" * 65536
            while True:
                self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
        elif path == "/slow":
            time.sleep(60)
        elif path == "/moved":
            self.send_response(302)
            self.send_header("Location", "http://192.0.2.1/table.vot")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_bytes(404, b"not here")

    def send_bytes(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    # Both IPv4 and IPv6 where the machine has IPv6, so that [::1] is served too.
    address_family = socket.AF_INET6 if socket.has_ipv6 else socket.AF_INET

    def server_bind(self):
        if self.address_family == socket.AF_INET6:
            self.socket.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
        super().server_bind()


try:
    server = Server(("", 0), Handler)
except OSError:
    Server.address_family = socket.AF_INET
    server = Server(("", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
