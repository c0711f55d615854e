"""Two players form a team through the screens, each in a game of their own against one tavrun-server, on the real
clock: the opener asks for a team room in the online set-up popup of the lobby's team card and waits there with the
team's code; the partner types that code into the code entry popup. Both come to a table of teams, the same team at
opposite seats, against the server's computer players. After the opener's first turns the opener leaves through the
match menu, which loses the match for the team; the partner sees the result, and both are back in the lobby.

usage: team_clients_test.py PATH-OF-TAVRUN-SERVER PATH-OF-TAVRUN-DRIVE
"""

import unittest

from clients import Clients

# A seat's team letter: "A" for seats 0 and 2, "B" for 1 and 3. The own panel is drawn over the others.
OWN_TEAM = "expect activeMode/teamName A"

# The opener waits in the popup until the partner, who starts only once the code is known, has come through the
# lobby; the table then waits for a second team, which the server's players make.
OPENER = f"""
tap playGuestBtn
until button1
wait 1
tap tagTeamBtn
until playBtn
expect currentPrize 100 Gold
wait 1
tap playBtn
until teamCode
wait 1
shot opener-waiting.png
wait 20
until openMenuBtn
gone searchingText
{OWN_TEAM}
shot opener-table.png
repeat 2
turn
end
tap openMenuBtn
tap leaveGameBtn
tap leftBtn
until button1
"""

PARTNER = f"""
tap playGuestBtn
until button1
wait 1
tap tagTeamBtn
until joinBtn
wait 1
tap joinBtn
type codeTextField {{code}}
tap saveBtn
until openMenuBtn
gone searchingText
{OWN_TEAM}
shot partner-table.png
finish
until rank1
shot partner-result.png
tap homeBtn
until button1
"""


class TeamClients(Clients):
    def test_a_partner_types_the_openers_team_code(self):
        opener, data = self.start("opener", OPENER)
        code = self.room_code(opener, data)
        partner, _ = self.start("partner", PARTNER.format(code=code))
        self.finish(opener)
        self.finish(partner)


unittest.main()
