#!/usr/bin/env python3
"""An HTTPS update server for the tests, standard library and the openssl command only.

At start it makes a throwaway certificate authority with a server certificate for localhost and
127.0.0.1, and a second, unrelated authority with a certificate for the same names. It serves the
files of --root on two ports of 127.0.0.1: "port" presents the first certificate, "rogue_port"
the second, which a client trusting only the first authority must refuse. The first authority's
certificate is copied to --authority. When ready it prints one JSON line: {"port": ..,
"rogue_port": ..}, or {"error": ..} when it could not start. Every
request that got through the TLS handshake is appended to <root>/requests.log as a JSON line
(method, path, and the Authorization header or null). It stops when its standard input closes,
so it cannot outlive the test that started it.

Paths:
  /<file>                     the file, whole
  /cut/<file>                 announces the file's full length, sends half and drops the line
  /moved/<host:port>/<path>   302 (307 for other methods than GET) to https://<host:port>/<path>
"""

import argparse
import http.server
import json
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import urllib.parse


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def make_authority(folder, name):
    """Writes <name>-ca.pem and <name>.pem / <name>.key signed by it; returns the three paths."""
    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *curve, "-keyout", f"{name}-ca.key", "-out", f"{name}-ca.pem",
            "-days", "2", "-subj", f"/CN=QuillMark test authority {name}", cwd=folder)
    openssl("req", *curve, "-keyout", f"{name}.key", "-out", f"{name}.csr", "-subj",
            "/CN=localhost", cwd=folder)
    with open(os.path.join(folder, f"{name}.ext"), "w", encoding="ascii") as ext:
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", f"{name}.csr", "-CA", f"{name}-ca.pem", "-CAkey",
            f"{name}-ca.key", "-CAcreateserial", "-out", f"{name}.pem", "-days", "2",
            "-extfile", f"{name}.ext", cwd=folder)
    return tuple(os.path.join(folder, f) for f in (f"{name}-ca.pem", f"{name}.pem", f"{name}.key"))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = ""
    log_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def record(self):
        entry = {"method": self.command, "path": self.path,
                 "authorization": self.headers.get("Authorization")}
        with self.log_lock, open(os.path.join(self.root, "requests.log"), "a",
                                 encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def file_bytes(self, name):
        path = os.path.realpath(os.path.join(self.root, name))
        if not path.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def serve(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        self.record()
        path = urllib.parse.unquote(self.path.split("?", 1)[0])
        if path.startswith("/moved/"):
            status = 302 if self.command == "GET" else 307
            return self.reply(status, headers=[("Location", "https://" + path[len("/moved/"):])])
        cut = path.startswith("/cut/")
        data = self.file_bytes(path[len("/cut/"):] if cut else path[1:])
        if data is None:
            return self.reply(404, b"not here")
        if not cut:
            return self.reply(200, data, [("Content-Type", "application/octet-stream")])
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[: len(data) // 2])
        self.wfile.flush()
        self.close_connection = True
        return None

    do_GET = serve
    do_POST = serve


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context = context

    def finish_request(self, request, client_address):
        # The handshake runs on the request's own thread, so a client that refuses the
        # certificate (or never speaks) holds up nobody else.
        try:
            request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            super().finish_request(request, client_address)
        finally:
            request.close()

    def handle_error(self, request, client_address):
        pass


def serving(cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = TlsServer(context)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--authority", required=True)
    args = parser.parse_args()
    Handler.root = args.root
    certs = tempfile.mkdtemp(prefix="qm-tls-")
    try:
        ca, cert, key = make_authority(certs, "trusted")
        _, rogue_cert, rogue_key = make_authority(certs, "rogue")
        shutil.copy(ca, args.authority)
        trusted = serving(cert, key)
        rogue = serving(rogue_cert, rogue_key)
    except (subprocess.CalledProcessError, OSError) as e:
        detail = getattr(e, "stderr", b"") or b""
        print(json.dumps({"error": f"{e} {detail.decode(errors='replace')}"}), flush=True)
        return 1
    finally:
        shutil.rmtree(certs, ignore_errors=True)
    print(json.dumps({"port": trusted.server_address[1], "rogue_port": rogue.server_address[1]}),
          flush=True)
    sys.stdin.read()
    trusted.shutdown()
    rogue.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
