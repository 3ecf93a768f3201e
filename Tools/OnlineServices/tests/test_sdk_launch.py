"""The launcher points the game's mobile SDK at its services: the view's own Info names their
address, their authority and the game's link schemes, and a game started by the launcher reaches
the director over HTTPS with them."""

import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

from zarvo_services import launch, sdk_services

PACKAGE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INFO = "CFBundleIdentifier=org.zarvo.game\n# a comment\nCFBundleVersion=1.0.0\nMGServerAddr=https://old.example\n"


class ViewInfoTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.bundle = os.path.join(self.scratch.name, "zarvo.app")
        os.makedirs(os.path.join(self.bundle, "IOS"))
        with open(os.path.join(self.bundle, "Info"), "w") as info:
            info.write(INFO)
        self.folder = os.path.join(self.scratch.name, "online")
        os.makedirs(self.folder)
        self.services = sdk_services.SdkServices(os.path.join(self.folder, "services.db"), lambda entry: None)

    def tearDown(self):
        self.services.stop()
        self.scratch.cleanup()

    def test_the_view_s_info_points_the_sdk_at_the_services_and_leaves_the_bundle_alone(self):
        for run in range(2):
            with self.subTest(run=run):
                view = launch.bundle_view(self.folder, self.bundle, [("OnlineRedirector", "127.0.0.1:1")])
                settings = self.services.info_settings(self.bundle, "/authority.pem")
                sdk_services.write_view_info(view, self.bundle, settings)
                path = os.path.join(view, "Info")
                self.assertFalse(os.path.islink(path))
                self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o600)
                with open(path) as info:
                    text = info.read()
                base = self.services.base_address
                self.assertEqual(text, "CFBundleIdentifier=org.zarvo.game\n# a comment\nCFBundleVersion=1.0.0\n"
                                       f"ZelkServerAddress={base}\nZelkServerAuthority=/authority.pem\n"
                                       f"MGServerAddr={base}\nCFBundleURLSchemes=vy2100,vy2101\n")
        with open(os.path.join(self.bundle, "Info")) as own:
            self.assertEqual(own.read(), INFO)
        launch.clear_view(os.path.join(self.folder, "zarvo.app"))
        self.assertFalse(os.path.exists(os.path.join(self.folder, "zarvo.app")))
        self.assertEqual(sorted(os.listdir(self.bundle)), ["IOS", "Info"])

    def test_schemes_the_bundle_declares_are_kept_and_an_unknown_game_gets_none(self):
        with open(os.path.join(self.bundle, "Info"), "a") as info:
            info.write("CFBundleURLSchemes=vy2101, mine\n")
        settings = dict(self.services.info_settings(self.bundle, "/a.pem"))
        self.assertEqual(settings["CFBundleURLSchemes"], "vy2101,mine,vy2100")
        with open(os.path.join(self.bundle, "Info"), "w") as info:
            info.write("CFBundleIdentifier=com.example.other\n")
        self.assertNotIn("CFBundleURLSchemes", dict(self.services.info_settings(self.bundle, "/a.pem")))

    def test_a_value_with_a_line_break_is_refused(self):
        view = launch.bundle_view(self.folder, self.bundle, [])
        with self.assertRaises(ValueError):
            sdk_services.write_view_info(view, self.bundle, [("ZelkServerAuthority", "/a\nDebugEnabled=YES")])


# The "game" (game.py SAID --bundle VIEW): reads the view's Info and asks the director over HTTPS,
# trusting the authority alone, and writes what it saw to SAID.
GAME = r"""
import json, ssl, sys, urllib.request
info = dict(line.rstrip("\n").split("=", 1) for line in open(sys.argv[3] + "/Info") if "=" in line)
context = ssl.create_default_context(cafile=info["ZelkServerAuthority"])
url = info["ZelkServerAddress"] + "/director/api/iphone/getDirectionByBundle?deviceString=x86_64&bundleId=" + \
      info["CFBundleIdentifier"]
answer = json.loads(urllib.request.urlopen(url, context=context, timeout=30).read())
open(sys.argv[1], "w").write(json.dumps({"info": info, "director": answer}))
"""


class LaunchedGameTest(unittest.TestCase):
    def test_a_game_the_launcher_starts_reaches_the_director_with_the_view_s_info(self):
        with tempfile.TemporaryDirectory() as scratch:
            home = os.path.join(scratch, "home")
            bundle = os.path.join(scratch, "b.app")
            os.makedirs(os.path.join(bundle, "IOS"))
            with open(os.path.join(bundle, "Info"), "w") as info:
                info.write("CFBundleIdentifier=org.zarvo.game\nCFBundleVersion=1.0.0\n")
            game = os.path.join(scratch, "game.py")
            with open(game, "w") as script:
                script.write(GAME)
            said = os.path.join(scratch, "said.json")
            # The launcher adds "--bundle VIEW" after the game's own arguments.
            done = subprocess.run([sys.executable, "-m", "zarvo_services", "--home", home, "--bundle", bundle, "--",
                                   sys.executable, game, said], env=dict(os.environ, PYTHONPATH=PACKAGE),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=180, check=False)
            self.assertEqual(done.returncode, 0, done.stdout.decode(errors="replace"))
            with open(said) as result:
                seen = json.load(result)
            self.assertEqual((seen["director"]["resultCode"], seen["director"]["sellId"]), (0, 2101))
            self.assertTrue(seen["info"]["ZelkServerAddress"].startswith("https://127.0.0.1:"))
            self.assertTrue(seen["info"]["ZelkServerAuthority"].startswith(os.path.join(home, "online", "certs")))
            with open(os.path.join(home, "online", "services.log")) as log:
                entries = [json.loads(line) for line in log]
            self.assertIn("/director/api/iphone/getDirectionByBundle", [e.get("path") for e in entries])
            self.assertEqual(entries[-1]["event"], "stopped")


if __name__ == "__main__":
    unittest.main()
