#!/usr/bin/python3
"""A loopback web server for the import tests: recipe pages, a redirect, a
404, a body that arrives slowly, one that never ends and one that stalls
after its headers.

Usage: recipe_server.py PORTFILE LOG; the chosen port is written to PORTFILE,
each request's path and Via header to LOG."""
import http.server
import socketserver
import sys
import time

PAGE = ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>Сайт</title></head><body>'
        '<script type="application/ld+json">{"@context":"https://schema.org","@type":"Recipe",'
        '"name":"Щи с сайта","recipeIngredient":["капуста — 500 г","картофель — 3 шт."],'
        '"recipeInstructions":[{"@type":"HowToStep","text":"Сварить."}]}</script></body></html>').encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_page(self, body, chunks=1, pause=0.0):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        step = max(1, len(body) // chunks)
        for i in range(0, len(body), step):
            self.wfile.write(body[i:i + step])
            self.wfile.flush()
            time.sleep(pause)

    def do_GET(self):
        with open(sys.argv[2], "a") as log:
            log.write("%s %s\n" % (self.path, self.headers.get("Via", "")))
        if self.path == "/recipe":
            self.send_page(PAGE)
        elif self.path == "/moved":
            self.send_response(302)
            self.send_header("Location", "/recipe")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path == "/slow":
            self.send_page(PAGE, chunks=5, pause=0.2)
        elif self.path == "/stall":
            # Headers, then nothing for a long while.
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.flush()
            time.sleep(120)
        elif self.path == "/endless":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            block = b"<p>" + b"x" * 65536 + b"</p>"
            try:
                while True:
                    self.wfile.write(block)
            except (BrokenPipeError, ConnectionResetError):
                pass
        else:
            body = b"not here"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
