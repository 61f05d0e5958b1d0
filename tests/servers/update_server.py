#!/usr/bin/python3
"""The update server of the tests: serves ROOT on 127.0.0.1.

Leading path segments choose how a reply behaves, so that a base address in
db/savable.inf can name it ("http://127.0.0.1:PORT/delay/200" probes slowly):
  /delay/MS/...        wait MS milliseconds before replying
  /stall/...           send the header and part of the body, then nothing
  /cut/...             send half the body, then close the connection
  /empty/...           200 with no body
  /rate/KBS/...        send the body at KBS kilobytes a second
  /cookie/VALUE/...    add "set-COOKIE: VALUE" (VALUE percent-decoded)
  /redirect/...        302 to the same address without this segment
  /redirect-to/SCHEME/...  302 to SCHEME://127.0.0.1/... (a scheme not to follow)
A file whose name starts with "cut_" or "stall_" is sent as /cut or /stall would.
Every request is logged to LOG as "PATH<TAB>VIA-HEADER".
usage: update_server.py ROOT PORTFILE LOG
"""
import http.server
import os
import socketserver
import sys
import time
import urllib.parse

ROOT, PORTFILE, LOG = sys.argv[1], sys.argv[2], sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    wbufsize = 1 << 16  # header and body in one write: no small-packet delays

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(LOG, "a", encoding="utf-8") as log:
            log.write("%s\t%s\n" % (self.path, self.headers.get("Via", "")))
        path = self.path
        if "://" in path:  # an absolute address, as a proxy would forward it
            path = "/" + path.split("://", 1)[1].split("/", 1)[1]
        segs = path.split("/")[1:]
        mode, cookie, rate = None, None, 0
        while segs:
            s = segs[0]
            if s == "delay":
                time.sleep(int(segs[1]) / 1000.0)
                segs = segs[2:]
            elif s in ("stall", "cut", "empty", "redirect"):
                mode = mode or s
                if s == "redirect":
                    self.send_response(302)
                    self.send_header("Location", "/" + "/".join(segs[1:]))
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                segs = segs[1:]
            elif s == "redirect-to":
                self.send_response(302)
                self.send_header("Location", "%s://127.0.0.1/%s" % (segs[1], "/".join(segs[2:])))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            elif s == "rate":
                rate = int(segs[1])
                segs = segs[2:]
            elif s == "cookie":
                cookie = urllib.parse.unquote(segs[1])
                segs = segs[2:]
            else:
                break
        name = urllib.parse.unquote_to_bytes("/".join(segs))
        file = os.path.join(ROOT.encode(), name)
        if b".." in name.split(b"/") or not os.path.isfile(file):
            body = b"<html>Not Found</html>"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(file, "rb") as f:
            body = f.read()
        base = os.path.basename(name)
        if base.startswith(b"cut_"):
            mode = "cut"
        elif base.startswith(b"stall_"):
            mode = "stall"
        if mode == "empty":
            body = b""
        self.send_response(200)
        if cookie:
            self.send_header("set-COOKIE", cookie)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "stall":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(3600)
        elif mode == "cut":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
        elif rate:
            chunk = 16384
            for i in range(0, len(body), chunk):
                try:
                    self.wfile.write(body[i:i + chunk])
                    self.wfile.flush()
                except OSError:
                    return
                time.sleep(chunk / 1024.0 / rate)
        else:
            self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # a client that went away (an abort, a cut-off probe) is expected


server = Server(("127.0.0.1", 0), Handler)
tmp = PORTFILE + ".part"
with open(tmp, "w") as f:
    f.write(str(server.server_address[1]))
os.rename(tmp, PORTFILE)
server.serve_forever()
