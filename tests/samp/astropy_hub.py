#!/usr/bin/env python3
"""astropy's SAMP hub for tests: serves the Standard Profile only, with its lock file at the path
given, until SIGTERM, when it tells its clients it is shutting down and takes the lock file away.

usage: astropy_hub.py LOCK_FILE
"""
import signal
import sys
import threading

from astropy.samp import SAMPHubServer


def main():
    hub = SAMPHubServer(lockfile=sys.argv[1], web_profile=False)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *args: stop.set())
    hub.start(wait=False)
    print("ready", flush=True)
    stop.wait()
    hub.stop()


if __name__ == "__main__":
    main()
