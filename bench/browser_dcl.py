#!/usr/bin/env python3
"""Loads a page in headless Chromium and prints, on one line, the time from
the browser's launch to the page's DOMContentLoaded and the memory of all the
browser's processes then:

    browser dcl_ms=... rss_kb=... pss_kb=...

Usage: browser_dcl.py URL [chromium flags...]. Speaks the DevTools protocol
over a WebSocket with the standard library only."""

import base64
import json
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request


def ws_connect(url):
    m = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
    host, port, path = m.group(1), int(m.group(2)), m.group(3)
    s = socket.create_connection((host, port), timeout=30)
    key = base64.b64encode(os.urandom(16)).decode()
    s.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
               f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        head += s.recv(1)
    if b" 101 " not in head.split(b"\r\n")[0]:
        raise RuntimeError("no websocket upgrade: " + head.decode(errors="replace"))
    return s


def ws_send(s, text):
    data = text.encode()
    mask = os.urandom(4)
    n = len(data)
    header = bytes([0x81])
    if n < 126:
        header += bytes([0x80 | n])
    elif n < 65536:
        header += bytes([0x80 | 126]) + struct.pack(">H", n)
    else:
        header += bytes([0x80 | 127]) + struct.pack(">Q", n)
    s.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))


def recv_exact(s, n):
    out = b""
    while len(out) < n:
        chunk = s.recv(n - len(out))
        if not chunk:
            raise RuntimeError("websocket closed")
        out += chunk
    return out


def ws_recv(s):
    b1, b2 = recv_exact(s, 2)
    n = b2 & 0x7F
    if n == 126:
        n = struct.unpack(">H", recv_exact(s, 2))[0]
    elif n == 127:
        n = struct.unpack(">Q", recv_exact(s, 8))[0]
    return recv_exact(s, n).decode(errors="replace")


def call(s, ident, method, params=None):
    ws_send(s, json.dumps({"id": ident, "method": method, "params": params or {}}))
    while True:
        msg = json.loads(ws_recv(s))
        if msg.get("id") == ident:
            return msg.get("result", {})


def tree(pid):
    pids = [pid]
    for p in os.listdir("/proc"):
        if p.isdigit():
            try:
                with open(f"/proc/{p}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            if ppid == pid:
                pids += tree(int(p))
    return pids


def memory(pid):
    rss = pss = 0
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Rss:"):
                        rss += int(line.split()[1])
                    elif line.startswith("Pss:"):
                        pss += int(line.split()[1])
        except OSError:
            pass
    return rss, pss


def main():
    url, flags = sys.argv[1], sys.argv[2:]
    profile = tempfile.mkdtemp(prefix="tavelin-bench-chromium.")
    launched = time.time() * 1000
    browser = subprocess.Popen(["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                "--no-first-run", f"--user-data-dir={profile}", "--remote-debugging-port=0",
                                *flags, url], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        for _ in range(600):
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t.get("type") == "page")
        s = ws_connect(page["webSocketDebuggerUrl"])
        # The navigation's own record holds DOMContentLoaded, however late we ask.
        expr = ("(() => { const n = performance.getEntriesByType('navigation')[0];"
                " return n && n.domContentLoadedEventStart > 0 ? performance.timeOrigin + n.domContentLoadedEventStart : 0; })()")
        dcl = 0
        for i in range(600):
            r = call(s, i + 1, "Runtime.evaluate", {"expression": expr, "returnByValue": True})
            dcl = r.get("result", {}).get("value", 0) or 0
            if dcl:
                break
            time.sleep(0.02)
        rss, pss = memory(browser.pid)
        print(f"browser dcl_ms={int(dcl - launched) if dcl else -1} rss_kb={rss} pss_kb={pss}")
    finally:
        browser.kill()
        browser.wait()
        subprocess.run(["rm", "-rf", profile])


if __name__ == "__main__":
    main()
