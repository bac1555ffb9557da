#!/usr/bin/env python3
"""Uploads the same files to the local hosting stand-in through FtpClient
(build/bench/ftp_upload_bench) and through the curl command line, and prints
both times and their ratio.

    python3 bench/upload_benchmark.py [--build build] [--rounds 7]

The files (a few hundred small pages and pictures and a few files of several
MB) are made by this script in a temporary folder.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

import standin

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def make_files(folder):
    rnd = random.Random(7)
    files = []
    for i in range(300):
        kind = ("html", "jpg", "png", "gif", "txt")[i % 5]
        path = os.path.join(folder, "small%03d.%s" % (i, kind))
        with open(path, "wb") as f:
            f.write(rnd.randbytes(rnd.randint(2000, 60000)))
        files.append(path)
    for i, size in enumerate((3, 5, 8, 12)):
        path = os.path.join(folder, "large%d.%s" % (i, ("mp4", "jpg", "pdf", "wmv")[i]))
        with open(path, "wb") as f:
            f.write(rnd.randbytes(size * 1000 * 1000))
        files.append(path)
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(SOURCE, "build"))
    ap.add_argument("--rounds", type=int, default=7)
    args = ap.parse_args()
    tool = os.path.join(os.path.abspath(args.build), "bench", "ftp_upload_bench")
    if not os.path.exists(tool):
        sys.exit("build the tool first: cmake --build %s --target ftp_upload_bench" % args.build)

    with tempfile.TemporaryDirectory() as work, standin.running(work) as host:
        port, user, password = host["account_ftp_port"], host["account_user"], host["account_password"]
        root = host["ftp_root"]
        files_dir = os.path.join(work, "files")
        os.makedirs(files_dir)
        files = make_files(files_dir)
        total = sum(os.path.getsize(f) for f in files)
        listing = os.path.join(work, "files.txt")
        with open(listing, "w") as f:
            f.write("\n".join(files) + "\n")

        def run_ftpclient(folder):
            env = dict(os.environ, BENCH_FTP_PASSWORD=password)
            start = time.perf_counter()
            subprocess.run([tool, port, user, folder, listing], env=env, check=True, stdout=subprocess.DEVNULL)
            return time.perf_counter() - start

        def run_curl(folder):
            return standin.curl_upload(work, port, user, password,
                                       [(path, folder + "/" + os.path.basename(path)) for path in files])

        times = {"FtpClient": [], "curl": []}
        for r in range(args.rounds):
            for name, run in (("FtpClient", run_ftpclient), ("curl", run_curl)):
                folder = "Drive/bench-%s-%d" % (name, r)
                os.makedirs(os.path.join(root, folder))
                times[name].append(run(folder))
                for path in files:
                    uploaded = os.path.join(root, folder, os.path.basename(path))
                    if os.path.getsize(uploaded) != os.path.getsize(path):
                        sys.exit("%s uploaded %s wrongly" % (name, path))
        for name, t in times.items():
            print("%-9s rounds: %s" % (name, " ".join("%.3f" % x for x in t)))
        best = {name: min(t) for name, t in times.items()}
        median = {name: sorted(t)[len(t) // 2] for name, t in times.items()}
        print("%d files, %.1f MB, %d rounds each" % (len(files), total / 1e6, args.rounds))
        print("FtpClient: best %.3f s, median %.3f s" % (best["FtpClient"], median["FtpClient"]))
        print("curl:      best %.3f s, median %.3f s" % (best["curl"], median["curl"]))
        print("ratio FtpClient / curl: best %.2f, median %.2f"
              % (best["FtpClient"] / best["curl"], median["FtpClient"] / median["curl"]))


if __name__ == "__main__":
    main()
