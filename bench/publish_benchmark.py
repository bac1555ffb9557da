#!/usr/bin/env python3
"""Publishing inside the program against the curl command line.

Each round starts the program (build/bench/publish_bench) in a fresh program
folder on the local hosting stand-in, logs on as a new seller, adds 30
generated 4000 x 3000 photographs (about 3.5 MB each; the stand-in's picture
budget is raised for it), chooses the gallery view, presses "DONE" and then
"Publish Listing". The program's time runs from the press until the label
"Finished!" has been painted; it is also given from the answer to the title
prompt, which comes after the connections are made. curl then uploads the
same files (the page's upload list) to the same data host over one session,
three times (its best time counts). Printed per view: the program's time,
curl's time and their ratio (min, median and max over the rounds), the "DONE"
times and the peak PSS of the program and all its web-engine processes.

After "DONE" once more the same run publishes the next listing, as a seller
does without starting the program again (the data host's first connect, with
its pause between tries, is behind it then). For both publishes the fixed
waits the program makes until "Finished!" (the pauses between connect tries,
the pause after showing the listings index) are given, and the time without
them: the program's own share beside curl's.

    python3 bench/publish_benchmark.py [--build build] [--rounds 5] [--views 1 5] [--display]

--display runs the program on its own Xvfb with openbox instead of headless.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import standin

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
PICTURES, WIDTH, HEIGHT = 30, 4000, 3000


def raise_picture_budget(ftp_root):
    path = os.path.join(ftp_root, "Common", "Common.ini")
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    lines = ["TallowmereMaxImageFileSize=1000000000" if l.startswith("TallowmereMaxImageFileSize=") else l
             for l in lines]
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def tree_pss_kb(root):
    """Sum of Pss over root and every process below it."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(ppid, []).append(int(name))
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        todo.extend(children.get(pid, ()))
        try:
            with open("/proc/%d/smaps_rollup" % pid) as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        break
        except OSError:
            pass
    return total


class PeakPss(threading.Thread):
    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid, self.peak, self.stop = pid, 0, threading.Event()

    def run(self):
        while not self.stop.is_set():
            self.peak = max(self.peak, tree_pss_kb(self.pid))
            self.stop.wait(0.1)


def start_display():
    """Xvfb on a free display with openbox on it: (display, processes)."""
    for tool in ("Xvfb", "openbox", "xprop"):
        if shutil.which(tool) is None:
            sys.exit("--display needs %s (packages xvfb, openbox, x11-utils)" % tool)
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    display = ":" + number
    wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=dict(os.environ, DISPLAY=display),
                             capture_output=True, text=True).stdout
        if "window id" in out:
            return display, [wm, xvfb]
        time.sleep(0.1)
    sys.exit("openbox did not start")


def spread(values, fmt):
    return "min " + fmt % min(values) + ", median " + fmt % statistics.median(values) + ", max " + fmt % max(values)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(SOURCE, "build"))
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--views", type=int, nargs="+", default=[1, 5])
    ap.add_argument("--display", action="store_true", help="run on Xvfb with openbox instead of headless")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    driver = os.path.join(build, "bench", "publish_bench")
    generator = os.path.join(build, "bench", "square_copy_bench")
    for tool in (driver, generator):
        if not os.path.exists(tool):
            sys.exit("build the benchmarks first: cmake --build %s --target publish_bench square_copy_bench" % build)
    if shutil.which("curl") is None:
        sys.exit("the curl command line is needed (package curl)")

    processes = []
    env = dict(os.environ, QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
    env.pop("TALLOWMERE_TEST_FAST_TIMERS", None)
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    if args.display:
        display, processes = start_display()
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"

    # In memory when it can be: the stand-in's disk writes would otherwise time
    # the disk, for both sides alike, not the clients.
    shm = "/dev/shm"
    memory = os.path.isdir(shm) and shutil.disk_usage(shm).free > 2 * 1024 ** 3
    work = tempfile.mkdtemp(prefix="publish-bench-", dir=shm if memory else None)
    try:
        with standin.running(work) as host:
            measure(args, build, env, work, host)
    finally:
        for p in processes:
            p.terminate()
            p.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)


def measure(args, build, env, work, host):
    driver = os.path.join(build, "bench", "publish_bench")
    generator = os.path.join(build, "bench", "square_copy_bench")
    ftp_root = host["ftp_root"]
    raise_picture_budget(ftp_root)
    pictures = os.path.join(work, "pictures")
    subprocess.run([generator, "generate", pictures, str(PICTURES), str(WIDTH), str(HEIGHT)], check=True)
    picture_bytes = sum(os.path.getsize(os.path.join(pictures, p)) for p in os.listdir(pictures))

    def run_program(view, round_):
        folder = os.path.join(work, "program-%d-%d" % (view, round_))
        shutil.copytree(os.path.join(build, "bin"), folder,
                        ignore=lambda d, names: ["tallowmere"] if d == os.path.join(build, "bin") else [])
        shutil.copy(os.path.join(work, "settings.ini"), os.path.join(folder, "settings.ini"))
        seller = "benchseller" + "abcdefghij"[view] + "abcdefghijklmnopqrstuvwxyz"[round_ % 26]
        proc = subprocess.Popen([driver, folder, pictures, str(view), seller], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        watch = PeakPss(proc.pid)
        watch.start()
        out, err = proc.communicate(timeout=600)
        watch.stop.set()
        watch.join()
        if proc.returncode != 0:
            sys.exit("publish_bench failed (%d):\n%s%s" % (proc.returncode, out, err))
        result = {"uploads": [], "second_uploads": [], "pss": watch.peak}
        for line in out.splitlines():
            key, _, value = line.partition("=")
            if key.endswith("upload"):
                result[key + "s"].append(tuple(value.split("\t")))
            elif key.endswith("folder"):
                result[key] = value
            elif key:
                result[key] = int(value) / 1000.0
        result["program_folder"] = folder
        return result

    def check_uploaded(uploads, folder, who):
        for local, remote in uploads:
            stored = os.path.join(ftp_root, folder, remote)
            if not os.path.exists(stored) or os.path.getsize(stored) != os.path.getsize(local):
                sys.exit("%s uploaded %s wrongly" % (who, local))

    def run_curl(uploads, folder):
        """curl's best of three sessions: its time on this machine swings widely."""
        best = None
        for attempt in range(3):
            target = folder + "%d/" % attempt
            os.makedirs(os.path.join(ftp_root, target))
            elapsed = standin.curl_upload(work, host["data_ftp_port"], host["data_user"], host["data_password"],
                                          [(local, target + remote) for local, remote in uploads])
            check_uploaded(uploads, target, "curl")
            best = elapsed if best is None else min(best, elapsed)
        return best

    mode = "on Xvfb with openbox" if args.display else "headless (offscreen)"
    print("%d pictures of %d x %d, %.1f MB; %d rounds per view; %s; %d cores"
          % (PICTURES, WIDTH, HEIGHT, picture_bytes / 1e6, args.rounds, mode, os.cpu_count()))
    for view in args.views:
        rows = []
        for r in range(args.rounds):
            result = run_program(view, r)
            check_uploaded(result["uploads"], result["folder"], "the program")
            check_uploaded(result["second_uploads"], result["second_folder"], "the program's second publish")
            result["bytes"] = sum(os.path.getsize(local) for local, _ in result["uploads"])
            curl_folder = "Drive/%s/curl-%d-%d-" % (result["folder"].split("/")[1], view, r)
            result["curl"] = run_curl(result["uploads"], curl_folder)
            shutil.rmtree(result["program_folder"], ignore_errors=True)
            shutil.rmtree(os.path.join(ftp_root, result["folder"]), ignore_errors=True)
            shutil.rmtree(os.path.join(ftp_root, result["second_folder"]), ignore_errors=True)
            for attempt in range(3):
                shutil.rmtree(os.path.join(ftp_root, curl_folder + "%d" % attempt), ignore_errors=True)
            rows.append(result)
            print("  view %d round %d: program %.3f s (handler %.3f s), curl %.3f s, ratio %.2f; "
                  "DONE %.2f s, again %.2f s; peak PSS %d MB; "
                  "second publish %.3f s; fixed waits %.3f s, second %.3f s"
                  % (view, r + 1, result["finished"], result["publish_handler"], result["curl"],
                     result["finished"] / result["curl"], result["done_new"], result["done_again"],
                     result["pss"] // 1024, result["second_finished"], result["fixed_waits"],
                     result["second_fixed_waits"]), flush=True)
        files = len(rows[0]["uploads"])
        size = rows[0]["bytes"]
        print("View %d: %d files, %.1f MB" % (view, files, size / 1e6))
        print("  program (\"Publish Listing\" to \"Finished!\" painted): " + spread([x["finished"] for x in rows], "%.3f s"))
        print("  program from the title prompt's answer:             " + spread([x["after_title"] for x in rows], "%.3f s"))
        print("  curl (same files, one session, best of 3):          " + spread([x["curl"] for x in rows], "%.3f s"))
        print("  ratio program / curl:                               " + spread([x["finished"] / x["curl"] for x in rows], "%.2f"))
        print("  \"DONE\" with 30 new pictures:                        " + spread([x["done_new"] for x in rows], "%.2f s"))
        print("  \"DONE\" again:                                       " + spread([x["done_again"] for x in rows], "%.2f s"))
        print("  peak PSS, program and web-engine processes:         " + spread([x["pss"] / 1024 for x in rows], "%.0f MB"))
        print("  The program's own share (its fixed waits taken out):")
        print("  fixed waits inside the first publish:               " + spread([x["fixed_waits"] for x in rows], "%.3f s"))
        print("  first publish less its fixed waits:                 " + spread([x["finished"] - x["fixed_waits"] for x in rows], "%.3f s"))
        print("  ratio first publish less its fixed waits / curl:    " + spread([(x["finished"] - x["fixed_waits"]) / x["curl"] for x in rows], "%.2f"))
        print("  second publish in the same run (next listing):      " + spread([x["second_finished"] for x in rows], "%.3f s"))
        print("  ratio second publish / curl:                        " + spread([x["second_finished"] / x["curl"] for x in rows], "%.2f"))
        print("  fixed waits inside the second publish:              " + spread([x["second_fixed_waits"] for x in rows], "%.3f s"))
        print("  second publish less its fixed waits:                " + spread([x["second_finished"] - x["second_fixed_waits"] for x in rows], "%.3f s"))
        print("  ratio second publish less its fixed waits / curl:   " + spread([(x["second_finished"] - x["second_fixed_waits"]) / x["curl"] for x in rows], "%.2f"))


if __name__ == "__main__":
    main()
