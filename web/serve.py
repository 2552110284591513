#!/usr/bin/env python3
"""Serves the web edition's site on the loopback address with the headers a threaded page needs.

Usage: serve.py --root SITE_DIR [--port PORT]   (PORT 0 picks a free one; the chosen port is
printed as "serving http://127.0.0.1:PORT/")
"""

import argparse
import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    """Cross-origin isolation (so the page may share memory with its threads) and no caching of
    a site that changes with every build."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8642)
    options = parser.parse_args()
    handler = functools.partial(IsolatedHandler, directory=options.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
