#!/usr/bin/env python3
"""Times a command's first output byte and its end.

first_byte.py RUNS CMD [ARG...]

Runs CMD once to warm the cache, then RUNS times with its standard output
on a pipe that is read at once, and prints the median seconds until the
first byte arrived and until the command ended, and the bytes it wrote.
"""
import os
import statistics
import subprocess
import sys
import time


def one_run(cmd):
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    fd = proc.stdout.fileno()
    first = None
    size = 0
    while True:
        chunk = os.read(fd, 1 << 16)
        if not chunk:
            break
        if first is None:
            first = time.monotonic() - start
        size += len(chunk)
    proc.wait()
    end = time.monotonic() - start
    return (first if first is not None else end), end, size


def main():
    runs = int(sys.argv[1])
    cmd = sys.argv[2:]
    one_run(cmd)
    results = [one_run(cmd) for _ in range(runs)]
    first = statistics.median(r[0] for r in results)
    end = statistics.median(r[1] for r in results)
    print(f"{first:.3f} {end:.3f} {results[-1][2]}")


if __name__ == "__main__":
    main()
