"""A plain HTTP stand-in for outside services: answers GET /<name> (any query) with the file
<name> of a folder, whole, then closes. For the bench scripts; loopback only.
  python3 fake_upstream.py <folder> <port>"""
import http.server
import os
import sys

FOLDER, PORT = sys.argv[1], int(sys.argv[2])


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        name = os.path.basename(self.path.split("?", 1)[0])
        try:
            with open(os.path.join(FOLDER, name), "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that stopped reading (a capped fetch) is no error of ours


server = Server(("127.0.0.1", PORT), Handler)
server.serve_forever()
