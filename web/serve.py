#!/usr/bin/env python3
"""Serves the browser build on this machine only: serve.py DIRECTORY [PORT] [--log] (port 0
picks a free one). Prints the URL once it listens, then serves until stopped; with --log it
also prints one line per request ("GET /pellucorva.wasm 200 gzip"), which the browser tests
count. Text and the program go out compressed: brotli where the client takes it and Python
has the brotli module (Debian's python3-brotli), gzip otherwise."""

import email.utils
import functools
import gzip
import http
import http.server
import io
import os
import sys
import threading

try:
    import brotli
except ImportError:
    brotli = None

# Already compressed kinds (PNG, Ogg Vorbis) go out as they are.
COMPRESSED_TYPES = (
    "text/",
    "application/javascript",
    "application/wasm",
    "application/json",
    "application/manifest+json",
    "application/octet-stream",
    "image/svg+xml",
)


def encodings():
    """The encodings this server can send, best first."""
    return (["br"] if brotli is not None else []) + ["gzip"]


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q=") and float(quality[2:] or 0) == 0:
            continue
        allowed.add(name.strip().lower())
    return allowed


def compress(data, encoding):
    if encoding == "br":
        return brotli.compress(data, quality=11)
    return gzip.compress(data, compresslevel=9, mtime=0)


class Cache:
    """Compressed bodies by (path, modification time, encoding): each file is compressed once
    per build, not once per request."""

    def __init__(self):
        self.lock = threading.Lock()
        self.bodies = {}

    def body(self, path, mtime, encoding):
        key = (path, mtime, encoding)
        with self.lock:
            if key in self.bodies:
                return self.bodies[key]
        with open(path, "rb") as file:
            body = compress(file.read(), encoding)
        with self.lock:
            self.bodies[key] = body
        return body


LOG_LOCK = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".ogg": "audio/ogg",
    }

    def __init__(self, *args, cache, log, **kwargs):
        self.cache = cache
        self.log = log
        self.encoding = None
        super().__init__(*args, **kwargs)

    def send_head(self):
        self.encoding = None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder with its slash
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not self.guess_type(path).startswith(COMPRESSED_TYPES):
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding", ""))
        encoding = next((name for name in encodings() if name in allowed), None)
        if encoding is None:
            return super().send_head()
        stat = os.stat(path)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime):
                    self.send_response(http.HTTPStatus.NOT_MODIFIED)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        body = self.cache.body(path, stat.st_mtime, encoding)
        self.encoding = encoding
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        # Each visit checks for a new build; offline play comes from the service worker.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_request(self, code="-", size="-"):
        if self.log:
            code = code.value if isinstance(code, http.HTTPStatus) else code
            line = f"{self.command} {self.path.split('?')[0]} {code} {self.encoding or 'identity'}"
            # print writes the text and its newline apart: two requests answered at once would
            # run their lines together, and the tests would miss one.
            with LOG_LOCK:
                print(line, flush=True)

    def log_message(self, format, *args):
        pass


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--log"]
    directory = arguments[0]
    port = int(arguments[1]) if len(arguments) > 1 else 8080
    handler = functools.partial(Handler, directory=directory, cache=Cache(),
                                log="--log" in sys.argv[1:])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
