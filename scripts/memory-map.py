#!/usr/bin/env python3
# Where a running process's resident memory lies: every mapping's resident size grouped by
# what it maps, and for the program's own file the resident pages of each embedded resource
# and font, of its code and of the rest, from /proc/PID/pagemap (needs root) and the
# program's symbol table. Run by scripts/measure-memory.sh.
#
#   memory-map.py PID PROGRAM
import bisect
import collections
import os
import re
import subprocess
import sys

PAGE = os.sysconf("SC_PAGE_SIZE")


def mappings(pid):
    with open(f"/proc/{pid}/smaps") as f:
        current = None
        for line in f:
            head = re.match(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) ([0-9a-f]+) \S+ \d+\s*(.*)$", line)
            if head:
                if current:
                    yield current
                start, end, perms, offset, name = head.groups()
                current = {"start": int(start, 16), "end": int(end, 16), "perms": perms,
                           "offset": int(offset, 16), "name": name.strip(), "rss": 0}
            elif line.startswith("Rss:") and current:
                current["rss"] = int(line.split()[1]) * 1024
        if current:
            yield current


def present_pages(pid, start, end):
    with open(f"/proc/{pid}/pagemap", "rb") as f:
        f.seek(start // PAGE * 8)
        data = f.read((end - start) // PAGE * 8)
    for i in range(len(data) // 8):
        if int.from_bytes(data[i * 8:i * 8 + 8], "little") >> 63:
            yield start + i * PAGE


def embedded_symbols(program):
    # (file offset, size, name) of each embedded block; nm gives virtual addresses, which the
    # load segments turn into file offsets.
    segments = []
    for line in subprocess.run(["readelf", "-lW", program], capture_output=True,
                               text=True).stdout.splitlines():
        parts = line.split()
        if parts and parts[0] == "LOAD":
            segments.append((int(parts[2], 16), int(parts[1], 16), int(parts[4], 16)))
    blocks = {}
    for line in subprocess.run(["nm", program], capture_output=True, text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2].startswith(("skv_res_", "skv_font_")):
            blocks[parts[2]] = int(parts[0], 16)
    out = []
    for name, addr in blocks.items():
        if name.endswith("_end") or name + "_end" not in blocks:
            continue
        for vaddr, offset, size in segments:
            if vaddr <= addr < vaddr + size:
                out.append((addr - vaddr + offset, blocks[name + "_end"] - addr, name))
    return sorted(out)


def text_range(program):
    for line in subprocess.run(["readelf", "-SW", program], capture_output=True,
                               text=True).stdout.splitlines():
        m = re.search(r"\]\s+\.text\s+\S+\s+[0-9a-f]+\s+([0-9a-f]+)\s+([0-9a-f]+)", line)
        if m:
            return int(m.group(1), 16), int(m.group(2), 16)
    return 0, 0


def main():
    pid, program = sys.argv[1], os.path.realpath(sys.argv[2])
    groups = collections.Counter()
    own = collections.Counter()
    blocks = embedded_symbols(program)
    starts = [b[0] for b in blocks]
    text_at, text_size = text_range(program)
    for m in mappings(pid):
        name = m["name"]
        if name == os.path.realpath(program):
            for page in present_pages(pid, m["start"], m["end"]):
                offset = page - m["start"] + m["offset"]
                i = bisect.bisect_right(starts, offset) - 1
                if i >= 0 and offset < blocks[i][0] + blocks[i][1]:
                    what = blocks[i][2]
                    kind = "fonts" if what.startswith("skv_font_") else "resources"
                    own[f"embedded {kind}"] += PAGE
                    own[f"  {what[len('skv_'):]}"] += PAGE
                elif text_at <= offset < text_at + text_size:
                    own["code"] += PAGE
                else:
                    own["headers, tables, data"] += PAGE
            groups["the program's file"] += m["rss"]
        elif name == "[heap]":
            groups["heap (brk)"] += m["rss"]
        elif name.startswith("/SYSV") or "shm" in name:
            groups["shared memory (the window's frame, or SDL's window surface)"] += m["rss"]
        elif name == "" or name.startswith("["):
            groups["anonymous mappings (large allocations, stacks)"] += m["rss"]
        else:
            groups[os.path.basename(name)] += m["rss"]
    total = sum(groups.values())
    print(f"  resident in all: {total / 2**20:.1f} MB")
    for name, size in groups.most_common():
        if size >= 64 * 1024:
            print(f"    {size / 2**20:6.2f} MB  {name}")
    print("  of the program's file:")
    for name in ["code", "embedded resources", "embedded fonts", "headers, tables, data"]:
        print(f"    {own[name] / 2**20:6.2f} MB  {name}")
    parts = [(size, name) for name, size in own.items() if name.startswith("  ")]
    for size, name in [p for p in sorted(parts, reverse=True) if p[0] > 0][:12]:
        print(f"    {size / 2**20:6.2f} MB  {name}")


main()
