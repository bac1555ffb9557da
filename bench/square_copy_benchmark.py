#!/usr/bin/env python3
"""Square picture copies against ImageMagick and djpeg | cjpeg.

30 generated 4000 x 3000 photo-like JPEGs (4:2:0, a third progressive), copies
at sides 300 and 500. Every figure is the best of 3 rounds over all 60 copies,
made one after another from pictures not copied before, then all together as
a build makes them, then again from the same pictures as a rebuild does.
Run after a build: python3 bench/square_copy_benchmark.py [build folder]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
TOOL = os.path.join(BUILD, "bench", "square_copy_bench")
COUNT, W, H = 30, 4000, 3000
SIDES = (300, 500)


def set_up():
    """The reference tools come from Debian packages."""
    need = [p for p, exe in (("imagemagick", "convert-im6.q16"), ("libjpeg-turbo-progs", "djpeg"))
            if shutil.which(exe) is None]
    if need:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + need, check=True)


def reduced(side):
    """Halving until the picture fits; the number of halvings."""
    w, h, k = W, H, 0
    while w > side or h > side:
        w, h, k = w // 2, h // 2, k + 1
    return w, h, k


def best_of_3(run):
    best = None
    for _ in range(3):
        t = time.perf_counter()
        run()
        elapsed = time.perf_counter() - t
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    if not os.path.exists(TOOL):
        sys.exit("build first: %s is missing" % TOOL)
    set_up()
    work = tempfile.mkdtemp(prefix="square-bench-")
    try:
        pictures = os.path.join(work, "in")
        subprocess.run([TOOL, "generate", pictures, str(COUNT), str(W), str(H)], check=True)
        files = sorted(f for f in os.listdir(pictures) if f.endswith(".jpg"))
        out = os.path.join(work, "out")
        os.makedirs(out)

        def tool(mode):
            return float(subprocess.run([TOOL, mode, pictures, os.path.join(work, mode)] + [str(s) for s in SIDES],
                                        check=True, capture_output=True, text=True).stdout)

        ours = tool("copy")
        # As a build makes them: all at once on the machine's cores; and again
        # from the same pictures, as every later build of the listing does.
        together = tool("together")
        again = tool("again")

        def imagemagick():
            for side in SIDES:
                w, h, _ = reduced(side)
                for f in files:
                    subprocess.run(["convert-im6.q16", os.path.join(pictures, f), "-resize", "%dx%d!" % (w, h),
                                    "-background", "white", "-gravity", "center", "-extent", "%dx%d" % (side, side),
                                    "-quality", "100", os.path.join(out, "im-%d-%s" % (side, f))], check=True)

        def djpeg_cjpeg():
            for side in SIDES:
                _, _, k = reduced(side)
                scale = "1/%d" % (2 ** min(k, 3))
                for f in files:
                    progressive = ["-progressive"] if f.endswith("p.jpg") else []
                    with open(os.path.join(out, "dj-%d-%s" % (side, f)), "wb") as target:
                        dj = subprocess.Popen(["djpeg", "-scale", scale, os.path.join(pictures, f)],
                                              stdout=subprocess.PIPE)
                        subprocess.run(["cjpeg", "-quality", "100"] + progressive, stdin=dj.stdout, stdout=target,
                                       check=True)
                        dj.stdout.close()
                        if dj.wait() != 0:
                            raise RuntimeError("djpeg failed")

        im = best_of_3(imagemagick)
        dj = best_of_3(djpeg_cjpeg)
        copies = COUNT * len(SIDES)
        print("square copies: %d pictures %dx%d, sides %s, %d copies, best of 3" % (COUNT, W, H, SIDES, copies))
        print("  ours              %8.3f s  (%.1f ms a copy)" % (ours, 1000 * ours / copies))
        print("  ImageMagick       %8.3f s" % im)
        print("  djpeg | cjpeg     %8.3f s" % dj)
        print("  ratio to ImageMagick   %.3f  (target at most 0.2)" % (ours / im))
        print("  ratio to djpeg | cjpeg %.3f  (target at most 1.0)" % (ours / dj))
        print("  ours, all together  %8.3f s  on %d cores (%.1f times faster than one after another)"
              % (together, os.cpu_count(), ours / together))
        print("  ours, again         %8.3f s  (the same pictures copied again, as a rebuild does)" % again)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
