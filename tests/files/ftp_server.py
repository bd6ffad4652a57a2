"""A small anonymous FTP server for the download tests, on 127.0.0.1 and a free port.

Serves --root read-only and prints its port on the first line of standard output. Switches:
  --cut       every file is sent only half-way, although its full size is announced
  --listing F a names-only listing (NLST) answers with the bytes of file F, as they are
  --log F     appends every command received to file F, one per line
  --user U:P  also lets user U log on with password P
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cut", action="store_true")
    parser.add_argument("--listing")
    parser.add_argument("--log")
    parser.add_argument("--user")
    args = parser.parse_args()

    class Handler(FTPHandler):
        _retr_announcement = None

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a") as log:
                    log.write(cmd + "\n")
            return FTPHandler.pre_process_command(self, line, cmd, arg)

        def respond(self, resp, logfun=None):
            # Announce a transfer the way many servers do, with the name and the size.
            if self._retr_announcement and resp[:4] in ("150 ", "125 "):
                resp = resp[:4] + self._retr_announcement
                self._retr_announcement = None
            if logfun is None:
                return FTPHandler.respond(self, resp)
            return FTPHandler.respond(self, resp, logfun)

        def ftp_NLST(self, path):
            if not args.listing:
                return FTPHandler.ftp_NLST(self, path)
            with open(args.listing, "rb") as listing:
                self.push_dtp_data(listing.read(), cmd="NLST")
            return path

        def ftp_RETR(self, file):
            try:
                with open(file, "rb") as f:
                    data = f.read()
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            self._retr_announcement = "Opening BINARY mode data connection for %s (%d bytes)." % (
                os.path.basename(file), len(data))
            if args.cut:
                data = data[: len(data) // 2]
            self.push_dtp_data(data, cmd="RETR")
            return file

    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(args.root)
    if args.user:
        name, password = args.user.split(":", 1)
        authorizer.add_user(name, password, args.root)
    Handler.authorizer = authorizer
    Handler.banner = "test server ready."
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
