"""A player closes the game in the middle of an online match, and the server hands the seat to the computer for the
turn missed. Opening the game again brings the player back to the board, told one thing at a time: first that the
computer plays for them and the dice take the seat back, without the prizes that open when a match is laid out, and
then, as the computer's turn counts as the second one missed, that they are out of the match, alone on the screen and
as large as the other dialogs.

usage: reopen_clients_test.py PATH-OF-TAVRUN-SERVER PATH-OF-TAVRUN-DRIVE
"""

import unittest

from clients import Clients

AWAY = "expect message You were away, so the computer plays for you. Tap the dice to take over."

# The game is closed at the turn that it missed, three turns of the others before the seat's next.
CLOSED = f"""
tap playGuestBtn
until button2
wait 1
tap button2
expect normalContent Welcome aboard! Let's play a first match together.
tap rightBtn
play normalContent Well done! You are ready for a real match.
tap rightBtn
tap playBtn
until openMenuBtn
gone searchingText
wait 15
{AWAY}
"""

OPENED_AGAIN = f"""
{AWAY}
absent prizeInfoContainer
shot away.png
expect normalContent You missed 2 turns in a row and are out of the match.
wait 1
absent message
absent prizeInfoContainer
shot out.png
tap rightBtn
until button2
"""


class ReopenClients(Clients):
    def test_a_player_put_out_while_away_is_told_one_thing_at_a_time(self):
        closed, data = self.start("closed", CLOSED)
        self.finish(closed)
        opened, _ = self.start("opened", OPENED_AGAIN, data=data)
        self.finish(opened)


unittest.main()
