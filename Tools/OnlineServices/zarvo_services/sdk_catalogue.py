"""The more-games catalogue (HTML): the page of the maker's other games by category, their icons
and store pages, and the catalogue's log-in.

The page lists every game the services know but the one asking, by category ("you" and "all":
all of them; "new", "hot", "soon": those of that category), each a link to its store page with
its icon as the background picture; a "back()" link closes the catalogue. The log-in records a
device with its install id the first time (both as digests) and accepts that device later only
with the same install id.
"""

import re
from xml.sax.saxutils import escape

from .sdk_http import Refusal, Reply, decimal_id
from .sdk_pictures import badge, colour

CATEGORIES = ("you", "new", "hot", "all", "soon")
ICON_SIDE = 57


def html(title, body):
    return Reply(200, f"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{escape(title)}</title></head>"
                      f"<body>{body}</body></html>", "text/html; charset=utf-8", 0)


class Catalogue:
    def __init__(self, context):
        self.context = context
        self.store = context.store

    def install(self, site):
        site.add("GET", r"/velmak-iphone-gameframe/moregames\.jsp", self.page, "plain")
        site.add("GET", r"/velmak-iphone-gameframe/icon/([0-9]{1,9})\.png", self.icon, "plain")
        site.add("GET", r"/velmak-iphone-gameframe/store", self.store_page, "plain")
        site.add("GET", r"/velmak-iphone-gameframe/game", self.game_page, "plain")
        site.add("POST", r"/velmak-rest/auth/login", self.login, "plain")

    def page(self, request):
        asking = self.store.app_by_dmg(decimal_id(request.param("gameid"), "gameid"))
        if asking is None:
            raise Refusal(404, "HTTP ERROR 404: the catalogue does not know this game", 404)
        category = request.param("cat", required=False) or "all"
        if category not in CATEGORIES:
            raise Refusal(404, "HTTP ERROR 404: there is no such category", 404)
        base = self.context.base
        games = [app for app in self.store.apps() if app["sell_id"] != asking["sell_id"] and
                 (category in ("you", "all") or app["category"] == category)]
        items = "".join(
            f'<li><a href="{base}/velmak-iphone-gameframe/store?p={app["product_id"]}&amp;cat={category}'
            f'&amp;sb={index + 1}"><div class="icon" style="background-image:url({base}/velmak-iphone-gameframe/icon/'
            f'{app["sell_id"]}.png)"></div>{escape(app["title"])}</a></li>' for index, app in enumerate(games))
        body = (f'<h1>More games</h1><ul class="games" data-category="{category}">{items}</ul>'
                f'<p><a href="javascript:back()">Back to the game</a></p>')
        if not games:
            body = '<h1>More games</h1><p>No other games yet.</p><p><a href="javascript:back()">Back</a></p>'
        return html("More games", body)

    def icon(self, request, sell_id):
        app = self.store.app(int(sell_id))
        if app is None:
            raise Refusal(404, "no such game", 404)
        return Reply(200, badge(ICON_SIDE, ICON_SIDE, colour(app["colour"])), "image/png", 0)

    def store_page(self, request):
        text = request.param("p")
        app = self.store.app_by_product(int(text)) if re.fullmatch(r"[0-9]{1,9}", text) else None
        if app is None:
            raise Refusal(404, "no such game", 404)
        return html(app["title"], f"<h1>{escape(app['title'])}</h1><p>Get it on this machine: it is one of the "
                                  f"maker's games.</p>")

    def game_page(self, request):
        app = self.store.app(decimal_id(request.param("sellid"), "sellid"))
        if app is None:
            raise Refusal(404, "no such game", 404)
        return html(app["title"], f"<h1>{escape(app['title'])}</h1>")

    def login(self, request):
        form = request.form()
        device, install = form.get("socialid", ""), form.get("password", "")
        game = form.get("gameid", "0")
        if not device or not install or not re.fullmatch(r"[0-9]{1,9}", game):
            raise Refusal(400, "the log-in names no device, install id or game", 400)
        if not self.store.catalogue_login(device, install, int(game)):
            raise Refusal(401, "this device logged in with another install id", 401)
        return Reply(200, '{"status":"ok"}', "application/json", 0)
