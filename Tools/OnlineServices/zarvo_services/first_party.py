"""The mobile SDK's accounts as players of the online services.

The game signs in to the online services with the auth token of the SDK account signed in on the
device (the first-party token). That account is the player: the first time the services meet it
(by its token, its user name or its first-party id) they make it an account of their own whose
persona is named as the SDK account, and link the two by the first-party id, so the same SDK
account always plays as the same persona, on every device. The SDK's friends, named by their
user names or first-party ids, are found the same way, so they can be befriended and challenged
before they have played themselves.
"""

from .sdk_store import SdkStore


class FirstParty:
    def __init__(self, store, persona_names):
        """store: the online services' store; persona_names(name): the persona names to try for
        a new player, best first."""
        self.store = store
        self.persona_names = persona_names
        self.sdk = SdkStore(store.path)

    def close(self):
        self.sdk.close()

    def account_of_token(self, token):
        """The account of the SDK account whose live auth token this is, or None."""
        uid = self.sdk.token_uid("auth", token)
        return self.player(self.sdk.account_by_uid(uid)) if uid is not None else None

    def account_named(self, username):
        """The account of the SDK account with that user name (whatever its case), or None."""
        return self.player(self.sdk.account_by_username(username)) if username else None

    def account_of_id(self, first_party_id):
        """The account of the SDK account with that first-party id, or None."""
        return self.player(self.sdk.account(first_party_id)) if first_party_id else None

    def player(self, sdk_account):
        if sdk_account is None:
            return None
        return self.store.link_first_party(sdk_account["quorvex_id"],
                                           self.persona_names(sdk_account["username"] or "Player"))
