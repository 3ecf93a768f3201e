"""The mobile SDK's friends and avatar services (XML).

Every request carries the auth token in its AuthToken header, and the account it names (in the
query's quorvexId or the path) must be the token's. Friends: an invitation waits until the
invited player accepts or declines it (two players who invite each other are friends at once);
blocking a player ends the friendship and the invitations between the two, and a blocked player
cannot invite. A profile is seen by its owner, by the owner's friends, and by everyone when its
owner says "Everyone". Avatars come from one gallery; a player who chose none has its first.

A refusal is an XML document whose error element carries the code: 22001 not signed in, 22002
no such player, 22003 already friends, 22004 not yourself, 22005 no such invitation, 22011 you
blocked that player (the SDK unblocks and invites again), 22012 that player takes no invitation
from you, 22013 not friends, 22020 not a setting, 22030 no such avatar or gallery.
"""

import re
import time

from .sdk_http import Refusal, Reply, decimal_id, xml_reply
from .sdk_pictures import badge, colour
from .sdk_users import profile_visible

NOT_SIGNED_IN = 22001
NO_SUCH_PLAYER = 22002
ALREADY_FRIENDS = 22003
NOT_YOURSELF = 22004
NO_SUCH_INVITATION = 22005
YOU_BLOCKED = 22011
THEY_BLOCKED = 22012
NOT_FRIENDS = 22013
BAD_SETTING = 22020
NO_SUCH_AVATAR = 22030

GALLERY_ID = 1
GALLERY_NAME = "gallery.name.wexlamobile"
GALLERY_TEXT = "Drivers"
GALLERY_UPDATED = time.strftime("%a %b %-d %H:%M:%S UTC %Y", time.gmtime(1_700_000_000))
AVATAR_COLOURS = ("#c02020", "#2060c0", "#20a040", "#e0a020", "#8040c0", "#20a0a0", "#e06020", "#606060")
AVATAR_BASE = 101
AVATAR_SIDES = (32, 64, 128)


class FriendsServices:
    def __init__(self, context):
        self.context = context
        self.store = context.store

    def install(self, site):
        routes = [
            ("GET", r"/friends/inviteFriend", self.invite),
            ("GET", r"/friends/confirmInvitation", self.confirm),
            ("GET", r"/friends/rejectInvitation", self.reject),
            ("GET", r"/friends/retrieveInvitation", self.received),
            ("GET", r"/friends/user/([0-9]{1,18})/pendingfriends", self.sent),
            ("GET", r"/friends/deleteFriend", self.delete),
            ("GET", r"/friends/blockUser", self.block),
            ("GET", r"/friends/unblockUser", self.unblock),
            ("GET", r"/friends/user/([0-9]{1,18})/globalgroup/friendIds", self.friend_ids),
            ("GET", r"/friends/user/([0-9]{1,18})/visibility", self.own_visibility),
            ("POST", r"/friends/user/([0-9]{1,18})/visibility", self.set_visibility),
            ("GET", r"/friends/user/([0-9]{1,18})/visibility/friend/([0-9]{1,18})", self.friend_visibility),
            ("GET", r"/avatar/galleries/frontend", self.galleries),
            ("GET", r"/avatar/gallery/([0-9]{1,9})/avatars", self.gallery_avatars),
            ("GET", r"/avatar/user/([0-9;]{1,2000})/avatars", self.user_avatars),
            ("POST", r"/avatar/([0-9]{1,9})/user/([0-9]{1,18})", self.set_avatar),
        ]
        for method, path, handler in routes:
            site.add(method, path, handler, "xml")
        site.add("GET", r"/avatar/image/([0-9]{1,9})_([0-2])\.png", self.avatar_image, "plain")

    # ---- who is asking -------------------------------------------------------------------------------

    def signed_in(self, request, quorvex_id=None):
        """The account of the request's auth token; when given, it must be this one."""
        token = request.header("AuthToken")
        uid = self.store.token_uid("auth", token)
        account = self.store.account_by_uid(uid) if uid is not None else None
        if account is None or (quorvex_id is not None and account["quorvex_id"] != int(quorvex_id)):
            raise Refusal(NOT_SIGNED_IN, "sign in again: the auth token is not this player's")
        return account["quorvex_id"]

    def pair(self, request):
        """(own account, the other player) of a request with quorvexId and friendId."""
        own = self.signed_in(request, decimal_id(request.param("quorvexId"), "quorvexId"))
        other = decimal_id(request.param("friendId"), "friendId")
        if self.store.account(other) is None:
            raise Refusal(NO_SUCH_PLAYER, "there is no such player")
        if other == own:
            raise Refusal(NOT_YOURSELF, "that is yourself")
        return own, other

    @staticmethod
    def done():
        return xml_reply("result", "ok")

    # ---- friends --------------------------------------------------------------------------------------

    def invite(self, request):
        own, other = self.pair(request)
        if self.store.blocked(own, other):
            raise Refusal(YOU_BLOCKED, "you blocked that player")
        if self.store.blocked(other, own):
            raise Refusal(THEY_BLOCKED, "that player takes no invitation from you")
        if self.store.are_friends(own, other):
            raise Refusal(ALREADY_FRIENDS, "you are friends already")
        if self.store.invitation(other, own) is not None:
            self.store.befriend(own, other)
        else:
            self.store.invite(own, other, request.param("comment", required=False)[:500],
                              request.header("source")[:40])
        return self.done()

    def confirm(self, request):
        own, inviter = self.pair(request)
        if self.store.invitation(inviter, own) is None:
            raise Refusal(NO_SUCH_INVITATION, "there is no such invitation")
        self.store.befriend(own, inviter)
        return self.done()

    def reject(self, request):
        own, inviter = self.pair(request)
        if not self.store.drop_invitation(inviter, own):
            raise Refusal(NO_SUCH_INVITATION, "there is no such invitation")
        return self.done()

    def received(self, request):
        own = self.signed_in(request, decimal_id(request.param("quorvexId"), "quorvexId"))
        return xml_reply("invitations", [
            ("invitation", [("inviter", [("userId", row["inviter"])]), ("comment", row["comment"])])
            for row in self.store.received_invitations(own)])

    def sent(self, request, quorvex_id):
        own = self.signed_in(request, quorvex_id)
        return xml_reply("users", [("user", [("userId", row["invitee"])]) for row in self.store.sent_invitations(own)])

    def delete(self, request):
        own, other = self.pair(request)
        if not self.store.unfriend(own, other):
            raise Refusal(NOT_FRIENDS, "you are not friends")
        return self.done()

    def block(self, request):
        own, other = self.pair(request)
        self.store.block(own, other)
        return self.done()

    def unblock(self, request):
        own, other = self.pair(request)
        self.store.unblock(own, other)
        return self.done()

    def friend_ids(self, request, quorvex_id):
        own = self.signed_in(request, quorvex_id)
        return xml_reply("users", [("user", [("userId", friend)]) for friend in self.store.friends(own)])

    # ---- profile visibility ---------------------------------------------------------------------------

    def own_visibility(self, request, quorvex_id):
        own = self.signed_in(request, quorvex_id)
        return xml_reply("result", self.store.account(own)["profile_visibility"])

    def set_visibility(self, request, quorvex_id):
        own = self.signed_in(request, quorvex_id)
        setting = request.body.decode("utf-8", "replace").strip()
        if setting not in ("Everyone", "NoOne"):
            raise Refusal(BAD_SETTING, "the setting is Everyone or NoOne")
        self.store.update_account(own, profile_visibility=setting)
        return self.done()

    def friend_visibility(self, request, quorvex_id, friend_id):
        own = self.signed_in(request, quorvex_id)
        target = self.store.account(int(friend_id))
        if target is None:
            raise Refusal(NO_SUCH_PLAYER, "there is no such player")
        return xml_reply("result", "true" if profile_visible(self.store, own, target) else "false")

    # ---- avatars -----------------------------------------------------------------------------------------

    def avatar_elements(self, avatar_id):
        index = avatar_id - AVATAR_BASE
        base = self.context.base
        links = ";".join(f"{base}/avatar/image/{avatar_id}_{size}.png" for size in range(len(AVATAR_SIDES)))
        return [("avatarId", avatar_id), ("orderNumber", index + 1), ("link", links), ("isRecent", "false"),
                ("statusName", "active"), ("statusId", 1), ("typeName", "standard"), ("typeId", 1),
                ("galleryName", GALLERY_NAME), ("galleryId", GALLERY_ID)]

    @staticmethod
    def avatar_known(avatar_id):
        return 0 <= avatar_id - AVATAR_BASE < len(AVATAR_COLOURS)

    def galleries(self, request):
        self.signed_in(request)
        return xml_reply("gallerys", [("gallery", [
            ("galleryId", GALLERY_ID), ("galleryName", GALLERY_NAME), ("galleryText", GALLERY_TEXT),
            ("statusName", "active"), ("statusId", 1), ("lastUpdateTime", GALLERY_UPDATED)])])

    def gallery_avatars(self, request, gallery_id):
        self.signed_in(request)
        if int(gallery_id) != GALLERY_ID:
            raise Refusal(NO_SUCH_AVATAR, "there is no such gallery")
        return xml_reply("avatars", [("avatar", self.avatar_elements(AVATAR_BASE + index))
                                     for index in range(len(AVATAR_COLOURS))])

    def user_avatars(self, request, ids):
        self.signed_in(request)
        users = []
        for text in ids.split(";"):
            if not re.fullmatch(r"[0-9]{1,18}", text):
                continue
            account = self.store.account(int(text))
            if account is None:
                continue
            chosen = account["avatar_id"] if account["avatar_id"] is not None else AVATAR_BASE
            users.append(("user", [("userId", text), ("avatar", self.avatar_elements(chosen))]))
        return xml_reply("users", users)

    def set_avatar(self, request, avatar_id, quorvex_id):
        # The SDK reads no error element in this reply: a refusal also fails at the HTTP level.
        try:
            own = self.signed_in(request, quorvex_id)
        except Refusal as refusal:
            raise Refusal(refusal.code, refusal.reason, 403) from refusal
        if not self.avatar_known(int(avatar_id)):
            raise Refusal(NO_SUCH_AVATAR, "there is no such avatar", 404)
        self.store.update_account(own, avatar_id=int(avatar_id))
        return self.done()

    def avatar_image(self, request, avatar_id, size):
        if not self.avatar_known(int(avatar_id)):
            raise Refusal(NO_SUCH_AVATAR, "there is no such avatar", 404)
        side = AVATAR_SIDES[int(size)]
        return Reply(200, badge(side, side, colour(AVATAR_COLOURS[int(avatar_id) - AVATAR_BASE])), "image/png", 0)
