"""Two players meet at a private table through the screens, each in a game of their own against one tavrun-server, on
the real clock: the host sets the table up in the online set-up popup and the guest comes in by its code, typed into
the code entry popup, or by an invitation that a link brings. They play; after the host's first turns the host leaves
through the match menu, which ends the match for the guest, and both are back in the lobby.

The host's code is handed to the guest as a person would hand it on.

usage: table_clients_test.py PATH-OF-TAVRUN-SERVER PATH-OF-TAVRUN-DRIVE
"""

import json
import unittest

from clients import Clients

# Both players are new guests; the server names them by their numbers, in the order in which they first come.
HOST = """
tap playGuestBtn
until button1
wait 1
tap privateTableBtn
until playBtn
wait 1
tap playBtn
until privateTableCode
shot host-table.png
expect playersContainer Guest2
tap startGameBtn
repeat 2
turn
end
tap openMenuBtn
tap leaveGameBtn
tap leftBtn
until button1
"""

GUEST_BY_CODE = """
tap playGuestBtn
until button1
wait 1
tap privateTableBtn
until joinBtn
wait 1
tap joinBtn
type codeTextField {code}
tap saveBtn
until privateTableCode
expect playersContainer Guest1
shot guest-table.png
finish
until rank1
tap homeBtn
until button1
"""

GUEST_BY_LINK = """
tap playGuestBtn
until positiveBtn
shot guest-invitation.png
tap positiveBtn
until privateTableCode
expect playersContainer Guest1
finish
until rank1
tap homeBtn
until button1
"""


class TableClients(Clients):
    def test_a_guest_types_the_hosts_code(self):
        host, data = self.start("host", HOST)
        code = self.room_code(host, data)
        guest, _ = self.start("guest", GUEST_BY_CODE.format(code=code))
        self.finish(host)
        self.finish(guest)

    def test_a_guest_follows_the_hosts_link(self):
        host, data = self.start("host", HOST)
        code = self.room_code(host, data)
        invitation = {"TY": "IV", "RI": code, "NM": "Guest1", "snuid": "host-social-id", "RT": 1, "GM": 3}
        guest, _ = self.start("guest", GUEST_BY_LINK, "--link", json.dumps(invitation))
        self.finish(host)
        self.finish(guest)


unittest.main()
