"""Clients that ask for an answer and then do not read it: each sends one GET on a connection
with a small receive buffer, holds it open unread, then closes.
  python3 slow_readers.py <port> <target> <clients> <seconds>"""
import socket
import sys
import time

PORT, TARGET, CLIENTS, SECONDS = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), float(sys.argv[4])

held = []
for _ in range(CLIENTS):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.connect(("127.0.0.1", PORT))
    s.sendall(f"GET {TARGET} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode())
    held.append(s)
time.sleep(SECONDS)
for s in held:
    s.close()
