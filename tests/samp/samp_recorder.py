#!/usr/bin/env python3
"""A tiny SAMP client for tests: registers with the hub that SAMP_HUB names, listens for
coord.pointAt.sky and table.load.votable, and appends every message it gets to a record file,
one JSON object a line. For a table it reads the URL at once, as a real tool would, and records
the VOTable's row count and field units. Prints "ready" when subscribed; runs until killed.

usage: samp_recorder.py RECORD_FILE
"""
import json
import os
import sys
import threading
import urllib.parse
import xml.etree.ElementTree as ElementTree
import xmlrpc.client
import xmlrpc.server

NAME = "kaldo-test-recorder"


def lock_file():
    hub = os.environ.get("SAMP_HUB", "")
    if not hub.startswith("std-lockurl:"):
        sys.exit("samp_recorder.py: SAMP_HUB must name a lock file")
    return urllib.parse.unquote(urllib.parse.urlparse(hub[len("std-lockurl:"):]).path)


def read_votable(url):
    parsed = urllib.parse.urlparse(url)
    if parsed.scheme != "file":
        return {"error": "not a file URL: " + url}
    try:
        root = ElementTree.parse(urllib.parse.unquote(parsed.path)).getroot()
    except (OSError, ElementTree.ParseError) as failure:
        return {"error": str(failure)}
    local = lambda element: element.tag.rsplit("}", 1)[-1]
    rows = sum(1 for element in root.iter() if local(element) == "TR")
    units = {e.get("name"): e.get("unit") for e in root.iter() if local(e) == "FIELD" and e.get("unit")}
    return {"rows": rows, "units": units, "version": root.get("version")}


def main():
    record_path = sys.argv[1]
    contact = {}
    with open(lock_file()) as lines:
        for line in lines:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                contact[key] = value
    hub = xmlrpc.client.ServerProxy(contact["samp.hub.xmlrpc.url"])
    private_key = hub.samp.hub.register(contact["samp.secret"])["samp.private-key"]
    record_lock = threading.Lock()

    def record(sender, message):
        entry = {"sender": sender, "mtype": message["samp.mtype"], "params": message["samp.params"]}
        if entry["mtype"] == "table.load.votable":
            entry["table"] = read_votable(entry["params"].get("url", ""))
        with record_lock, open(record_path, "a") as out:
            out.write(json.dumps(entry) + "\n")

    def receive_notification(key, sender, message):
        record(sender, message)
        return ""

    def receive_call(key, sender, msg_id, message):
        record(sender, message)
        hub.samp.hub.reply(private_key, msg_id, {"samp.status": "samp.ok", "samp.result": {}})
        return ""

    server = xmlrpc.server.SimpleXMLRPCServer(("127.0.0.1", 0), logRequests=False, allow_none=True)
    server.register_function(receive_notification, "samp.client.receiveNotification")
    server.register_function(receive_call, "samp.client.receiveCall")
    server.register_function(lambda *args: "", "samp.client.receiveResponse")
    threading.Thread(target=server.serve_forever, daemon=True).start()

    hub.samp.hub.declareMetadata(private_key, {"samp.name": NAME})
    hub.samp.hub.setXmlrpcCallback(private_key, "http://127.0.0.1:%d/" % server.server_address[1])
    hub.samp.hub.declareSubscriptions(private_key, {"coord.pointAt.sky": {}, "table.load.votable": {}})
    print("ready", flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
