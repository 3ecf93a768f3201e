"""The mobile SDK's director, server switches, location and telemetry (JSON).

The director knows the maker's games by their bundle id: it gives the device model a hardware id,
the game its sell, product and catalogue ids, and the addresses of every other service, which on
this machine are all this server's own. The switches turn nothing off unless a test turns one on
(switch_on, the services' test control; nothing else sets it). The location service
answers the country this machine is set to (or UNKNOWN), since no address here tells one.
Telemetry posts are read event by event and kept in the database; a post that is not a list of
events is refused as a whole, so the SDK keeps its events and sends them again.
"""

import re

from .sdk_http import MISSING_PARAMETER, Refusal, decimal_id, result
from .sdk_store import digest

DEVICE_UNKNOWN = -70002
UNKNOWN_APPLICATION = -10003
BAD_TELEMETRY = -10040

SERVER_ROLES = ("haldrim.m2u", "haldrim.user", "haldrim.product", "haldrim.tracking", "haldrim.drm", "haldrim.cipgl",
                "brisel.url")
SWITCHES = ("pelmarLoginDisabled", "pelmarDeroRurinDisabled", "pelmarUIDisabled", "pelmarLogoDisabled")
BADGE_POLL_SECONDS = 300
MAX_EVENTS = 1000
EVENT_TEXT_FIELDS = ("session", "eventValue01", "eventValue02", "timestamp")
EVENT_NUMBER_FIELDS = ("eventType", "step", "eventKeyType01", "eventKeyType02")


def number(value, what):
    text = "" if value is None else str(value).strip()
    if text == "":
        return 0
    if not re.fullmatch(r"-?[0-9]{1,12}", text):
        raise Refusal(BAD_TELEMETRY, f"{what} is not a number")
    return int(text)


class Director:
    def __init__(self, context):
        self.context = context
        self.store = context.store
        self.switched_on = set()

    def install(self, site):
        site.add("GET", r"/director/api/iphone/getDirectionByBundle", self.direction, "json")
        site.add("GET", r"/director/api/core/getSwitchesBasedOnSellId", self.switches, "json")
        site.add("GET", r"/cipgl/api/core/getGeolocationFromRequest", self.location, "json")
        site.add("POST", r"/tracking/api/core/logEvent", self.log_event, "json")
        site.add("GET", r"/tracking/api/core/getSellIdStatus", self.sell_id_status, "json")

    def app(self, sell_id_text):
        app = self.store.app(decimal_id(sell_id_text, "sellId"))
        if app is None:
            raise Refusal(UNKNOWN_APPLICATION, "the director does not know this game")
        return app

    def direction(self, request):
        device = request.param("deviceString", required=False).strip()
        if not device or len(device) > 100:
            raise Refusal(DEVICE_UNKNOWN, "the director does not know this device")
        app = self.store.app_by_bundle(request.param("bundleId", required=False))
        if app is None:
            raise Refusal(UNKNOWN_APPLICATION, "the director does not know this game")
        base = self.context.base
        return result(hwId=self.store.hardware_id(device), DMGId=app["dmg_id"], bundleId=app["bundle_id"],
                      sellId=app["sell_id"], productId=app["product_id"], appUpgrade=0,
                      briselGameCode=app["brisel_code"], facebookAppId="",
                      serverData=[{"key": key, "value": base} for key in SERVER_ROLES],
                      pollIntervals=[{"key": "badgePollInterval", "value": str(BADGE_POLL_SECONDS)}])

    def switch_on(self, name, on=True):
        """Test control: from now on the named switch (one of SWITCHES) answers on for every game,
        or off again with on=False."""
        if name not in SWITCHES:
            raise ValueError(f"{name} is not a server switch")
        (self.switched_on.add if on else self.switched_on.discard)(name)

    def switches(self, request):
        self.app(request.param("sellId"))
        return result(switchPair=[{"switchName": name, "switchOn": name in self.switched_on} for name in SWITCHES])

    def sell_id_status(self, request):
        self.app(request.param("sellId"))
        return result(appDisabled=0, eventsDisabled=[])

    def location(self, request):
        return result(countryCode=self.context.country)

    def log_event(self, request):
        body = request.json()
        events = body.get("events", [])
        if not isinstance(events, list) or len(events) > MAX_EVENTS:
            raise Refusal(BAD_TELEMETRY, f"events is not a list of at most {MAX_EVENTS}")
        rows = []
        for event in events:
            if not isinstance(event, dict):
                raise Refusal(BAD_TELEMETRY, "an event is not an object")
            row = {"event_type": number(event.get("eventType"), "eventType"), "step": number(event.get("step"), "step"),
                   "key_type_1": number(event.get("eventKeyType01"), "eventKeyType01"),
                   "key_type_2": number(event.get("eventKeyType02"), "eventKeyType02")}
            for field, column in zip(EVENT_TEXT_FIELDS, ("session", "value_1", "value_2", "timestamp")):
                value = event.get(field, "")
                if not isinstance(value, (str, int, float)) and value is not None:
                    raise Refusal(BAD_TELEMETRY, f"{field} is not a text")
                row[column] = "" if value is None else str(value)[:500]
            if row["event_type"] <= 0:
                raise Refusal(BAD_TELEMETRY, "an event has no type")
            rows.append(row)
        device = str(body.get("deviceId") or "")
        common = {"uid": str(body.get("uid") or "")[:20], "sell_id": number(body.get("sellId"), "sellId"),
                  "hw_id": number(body.get("hwId"), "hwId"), "device_hash": digest(device) if device else "",
                  "build_id": str(body.get("buildId") or "")[:40], "sdk_version": str(body.get("sdkVer") or "")[:20]}
        if rows:
            self.store.add_telemetry(common, rows)
        return result(received=len(rows))


__all__ = ["Director", "MISSING_PARAMETER"]
