#!/usr/bin/python3
"""A ratings server for the tests, on 127.0.0.1 only.

The root holds "land" (where every login lands) and "reiting" beside it, so
that only "CDUP" then "CWD reiting" reaches the exchange files. Names travel
as Windows-1251 bytes, the way the program's peers send them. Every command
received is appended to the log, one per line (the password masked); a
silent server logs each connection it accepts as "accepted".
"""
import argparse
import os
import socket
import stat
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--port-file", required=True)
    p.add_argument("--log")
    p.add_argument("--user", action="append", default=[], help="NAME:PASSWORD")
    p.add_argument("--dots", action="store_true", help='name listings start with "." and ".."')
    p.add_argument("--silent", action="store_true", help="accept connections and never answer")
    p.add_argument("--deny-retr", action="append", default=[], help="answer 550 to RETR of this name")
    p.add_argument("--no-mkdir", action="store_true", help="users may not make folders")
    p.add_argument("--stall-retr", action="append", default=[], help="never answer RETR of this name")
    a = p.parse_args()

    if a.silent:
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        s.listen(16)
        held = []
        write_port(a.port_file, s.getsockname()[1])
        while True:
            c, _ = s.accept()
            held.append(c)
            if a.log:
                with open(a.log, "a", encoding="utf-8") as f:
                    f.write("accepted\n")

    os.makedirs(os.path.join(a.root, "land"), exist_ok=True)
    os.makedirs(os.path.join(a.root, "reiting"), exist_ok=True)
    log = open(a.log, "a", encoding="utf-8") if a.log else None
    lock = threading.Lock()

    auth = DummyAuthorizer()
    for u in a.user:
        name, _, pw = u.partition(":")
        auth.add_user(name, pw, a.root, perm="elradfw" if a.no_mkdir else "elradfmw")

    class Handler(FTPHandler):
        def decode(self, data):
            return data.decode("cp1251", "replace")

        def pre_process_command(self, line, cmd, arg):
            if log:
                with lock:
                    text = cmd if not arg or cmd == "PASS" else cmd + " " + arg
                    log.write(text + "\n")
                    log.flush()
            return FTPHandler.pre_process_command(self, line, cmd, arg)

        def on_login(self, username):
            self.fs.cwd = "/land"

        def ftp_NLST(self, path):
            try:
                listing = sorted(self.run_as_current_user(self.fs.listdir, path))
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            if a.dots:
                listing = [".", ".."] + listing
            data = "".join(n + "\r\n" for n in listing).encode("cp1251", "replace")
            self.push_dtp_data(data, cmd="NLST")
            return path

        def ftp_RETR(self, file):
            if os.path.basename(file) in a.deny_retr:
                self.respond("550 Not available.")
                return None
            if os.path.basename(file) in a.stall_retr:
                return None
            return FTPHandler.ftp_RETR(self, file)

        def ftp_STOR(self, file, mode="w"):
            # A read-only file stays so even for a server running as root.
            try:
                st = os.stat(file)
                if not st.st_mode & stat.S_IWUSR:
                    self.respond("550 Read-only file.")
                    return None
            except OSError:
                pass
            return FTPHandler.ftp_STOR(self, file, mode)

    Handler.authorizer = auth
    Handler.banner = "ratings test server"
    Handler.timeout = 60
    server = FTPServer(("127.0.0.1", 0), Handler)
    write_port(a.port_file, server.socket.getsockname()[1])
    server.serve_forever(handle_exit=True)


def write_port(path, port):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, path)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR)
    main()
