#!/usr/bin/env python3
"""Serves the browser game's folder (build-web/) as a web server should for it: each file with
its type, Brotli- or gzip-compressed when the browser takes it (from the .br or .gz the build put
beside it, Brotli first), with
an ETag so that a second look costs a 304, and told to check back every time (Cache-Control:
no-cache), as the service worker keeps the copies that count. --tls serves HTTPS instead.

Usage: web_server.py FOLDER [--host ADDRESS] [--port PORT] [--tls CERT KEY]
"""
import argparse
import http.server
import os
import ssl
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".pack": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


# In the order they are preferred.
ENCODINGS = {"br": ".br", "gzip": ".gz"}


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        sys.stderr.write("web: " + (format % args) + "\n")

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def encoding(self, path):
        """The best encoding the browser takes that the build left beside the file; None for the
        file as it is."""
        taken = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, extension in ENCODINGS.items():
            if encoding in taken and os.path.isfile(path + extension):
                return encoding
        return None

    def answer(self, body):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        path = os.path.realpath(os.path.join(self.folder, name))
        if not path.startswith(os.path.realpath(self.folder) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        encoding = self.encoding(path)
        sent = path + ENCODINGS[encoding] if encoding else path
        stat = os.stat(sent)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + encoding if encoding else ""}"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                self.wfile.write(f.read())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    Handler.folder = args.folder
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    scheme = "http"
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    host = f"[{args.host}]" if ":" in args.host else args.host
    print(f"Purrloft2 is served on {scheme}://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
