<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Label</name>
    <message>
        <source> and is all in</source>
        <comment>DEALER.ALL_IN</comment>
        <translation> und ist all-in</translation>
    </message>
    <message>
        <source>bets </source>
        <comment>DEALER.BETS</comment>
        <translation>setzt </translation>
    </message>
    <message>
        <source>Board: </source>
        <comment>DEALER.BOARD</comment>
        <translation>Board: </translation>
    </message>
    <message>
        <source>calls </source>
        <comment>DEALER.CALLS</comment>
        <translation>geht mit </translation>
    </message>
    <message>
        <source>checks</source>
        <comment>DEALER.CHECKS</comment>
        <translation>checkt</translation>
    </message>
    <message>
        <source>draws %1</source>
        <comment>DEALER.DRAWS</comment>
        <translation>tauscht %1</translation>
    </message>
    <message>
        <source>Flop: </source>
        <comment>DEALER.FLOP</comment>
        <translation>Flop: </translation>
    </message>
    <message>
        <source>folds</source>
        <comment>DEALER.FOLDS</comment>
        <translation>passt</translation>
    </message>
    <message>
        <source> from side pot %1</source>
        <comment>DEALER.FROM_SIDE_POT</comment>
        <translation> aus Nebenpot %1</translation>
    </message>
    <message>
        <source>Hand #%1 starts</source>
        <comment>DEALER.HAND_STARTS</comment>
        <translation>Hand #%1 beginnt</translation>
    </message>
    <message>
        <source>, %1 has the button</source>
        <comment>DEALER.HAS_BUTTON</comment>
        <translation>, %1 hat den Button</translation>
    </message>
    <message>
        <source>Dealer</source>
        <comment>DEALER.NAME</comment>
        <translation>Dealer</translation>
    </message>
    <message>
        <source>posts an ante of </source>
        <comment>DEALER.POSTS_ANTE</comment>
        <translation>zahlt eine Ante von </translation>
    </message>
    <message>
        <source>posts the big blind </source>
        <comment>DEALER.POSTS_BIG_BLIND</comment>
        <translation>zahlt den Big Blind </translation>
    </message>
    <message>
        <source>posts a blind of </source>
        <comment>DEALER.POSTS_BLIND</comment>
        <translation>zahlt einen Blind von </translation>
    </message>
    <message>
        <source>posts the small blind </source>
        <comment>DEALER.POSTS_SMALL_BLIND</comment>
        <translation>zahlt den Small Blind </translation>
    </message>
    <message>
        <source>raises to </source>
        <comment>DEALER.RAISES_TO</comment>
        <translation>erhöht auf </translation>
    </message>
    <message>
        <source>River: </source>
        <comment>DEALER.RIVER</comment>
        <translation>River: </translation>
    </message>
    <message>
        <source>Second board, board: </source>
        <comment>DEALER.SECOND_BOARD</comment>
        <translation>Zweites Board, Board: </translation>
    </message>
    <message>
        <source>Second board, flop: </source>
        <comment>DEALER.SECOND_FLOP</comment>
        <translation>Zweites Board, Flop: </translation>
    </message>
    <message>
        <source>Second board, river: </source>
        <comment>DEALER.SECOND_RIVER</comment>
        <translation>Zweites Board, River: </translation>
    </message>
    <message>
        <source>Second board, turn: </source>
        <comment>DEALER.SECOND_TURN</comment>
        <translation>Zweites Board, Turn: </translation>
    </message>
    <message>
        <source>shows </source>
        <comment>DEALER.SHOWS</comment>
        <translation>zeigt </translation>
    </message>
    <message>
        <source> (%1)</source>
        <comment>DEALER.SHOWS_HAND</comment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>stands pat</source>
        <comment>DEALER.STANDS_PAT</comment>
        <translation>behält seine Karten</translation>
    </message>
    <message>
        <source>straddles </source>
        <comment>DEALER.STRADDLES</comment>
        <translation>straddelt mit </translation>
    </message>
    <message>
        <source>takes back </source>
        <comment>DEALER.TAKES_BACK</comment>
        <translation>nimmt </translation>
    </message>
    <message>
        <source>Turn: </source>
        <comment>DEALER.TURN</comment>
        <translation>Turn: </translation>
    </message>
    <message>
        <source> uncalled</source>
        <comment>DEALER.UNCALLED</comment>
        <translation> zurück, da niemand mitging</translation>
    </message>
    <message>
        <source>wins </source>
        <comment>DEALER.WINS</comment>
        <translation>gewinnt </translation>
    </message>
    <message>
        <source> with %1</source>
        <comment>DEALER.WITH</comment>
        <translation> mit %1</translation>
    </message>
    <message>
        <source>Flush</source>
        <comment>HAND.FLUSH</comment>
        <translation>Flush</translation>
    </message>
    <message>
        <source>Flush, %1 High</source>
        <comment>HAND.FLUSH_HIGH</comment>
        <translation>Flush, %1 hoch</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <comment>HAND.FOUR_OF_A_KIND</comment>
        <translation>Vierling</translation>
    </message>
    <message>
        <source>Four of a Kind, %1</source>
        <comment>HAND.FOUR_OF_A_KIND_OF</comment>
        <translation>Vierling, %1</translation>
    </message>
    <message>
        <source>Full House</source>
        <comment>HAND.FULL_HOUSE</comment>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Full House, %1 full of %2</source>
        <comment>HAND.FULL_HOUSE_OF</comment>
        <translation>Full House, %1 über %2</translation>
    </message>
    <message>
        <source>High Card</source>
        <comment>HAND.HIGH_CARD</comment>
        <translation>Höchste Karte</translation>
    </message>
    <message>
        <source>High Card, %1</source>
        <comment>HAND.HIGH_CARD_OF</comment>
        <translation>Höchste Karte, %1</translation>
    </message>
    <message>
        <source>%1-%2 Low</source>
        <comment>HAND.LOW</comment>
        <translation>%1-%2 Low</translation>
    </message>
    <message>
        <source>Pair</source>
        <comment>HAND.PAIR</comment>
        <translation>Paar</translation>
    </message>
    <message>
        <source>Pair of %1</source>
        <comment>HAND.PAIR_OF</comment>
        <translation>Paar, %1</translation>
    </message>
    <message>
        <source>Royal Flush</source>
        <comment>HAND.ROYAL_FLUSH</comment>
        <translation>Royal Flush</translation>
    </message>
    <message>
        <source>Straight</source>
        <comment>HAND.STRAIGHT</comment>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Straight Flush</source>
        <comment>HAND.STRAIGHT_FLUSH</comment>
        <translation>Straight Flush</translation>
    </message>
    <message>
        <source>Straight Flush, %1 High</source>
        <comment>HAND.STRAIGHT_FLUSH_HIGH</comment>
        <translation>Straight Flush, %1 hoch</translation>
    </message>
    <message>
        <source>Straight, %1 High</source>
        <comment>HAND.STRAIGHT_HIGH</comment>
        <translation>Straße, %1 hoch</translation>
    </message>
    <message>
        <source>Three of a Kind</source>
        <comment>HAND.THREE_OF_A_KIND</comment>
        <translation>Drilling</translation>
    </message>
    <message>
        <source>Three of a Kind, %1</source>
        <comment>HAND.THREE_OF_A_KIND_OF</comment>
        <translation>Drilling, %1</translation>
    </message>
    <message>
        <source>Two Pair</source>
        <comment>HAND.TWO_PAIR</comment>
        <translation>Zwei Paare</translation>
    </message>
    <message>
        <source>Two Pair, %1 and %2</source>
        <comment>HAND.TWO_PAIR_OF</comment>
        <translation>Zwei Paare, %1 und %2</translation>
    </message>
    <message>
        <source>High Card</source>
        <comment>HAND_WITH.HIGH_CARD</comment>
        <translation>höchster Karte</translation>
    </message>
    <message>
        <source>High Card, %1</source>
        <comment>HAND_WITH.HIGH_CARD_OF</comment>
        <translation>höchster Karte, %1</translation>
    </message>
    <message>
        <source>Two Pair</source>
        <comment>HAND_WITH.TWO_PAIR</comment>
        <translation>zwei Paaren</translation>
    </message>
    <message>
        <source>Two Pair, %1 and %2</source>
        <comment>HAND_WITH.TWO_PAIR_OF</comment>
        <translation>zwei Paaren, %1 und %2</translation>
    </message>
    <message>
        <source>6 max</source>
        <comment>LABEL.6_MAX</comment>
        <translation>6 max.</translation>
    </message>
    <message>
        <source>All</source>
        <comment>LABEL.ALL</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Background</source>
        <comment>LABEL.BACKGROUND</comment>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Card back</source>
        <comment>LABEL.CARD_BACK</comment>
        <translation>Kartenrücken</translation>
    </message>
    <message>
        <source>Card size</source>
        <comment>LABEL.CARD_SIZE</comment>
        <translation>Kartengröße</translation>
    </message>
    <message>
        <source>Cashier</source>
        <comment>LABEL.CASHIER</comment>
        <translation>Kasse</translation>
    </message>
    <message>
        <source>Currency</source>
        <comment>LABEL.CURRENCY</comment>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Deck</source>
        <comment>LABEL.DECK</comment>
        <translation>Kartendeck</translation>
    </message>
    <message>
        <source>Fixed Limit</source>
        <comment>LABEL.FIXED_LIMIT</comment>
        <translation>Fixed Limit</translation>
    </message>
    <message>
        <source>Full ring</source>
        <comment>LABEL.FULL_RING</comment>
        <translation>Full Ring</translation>
    </message>
    <message>
        <source>Hide empty</source>
        <comment>LABEL.HIDE_EMPTY</comment>
        <translation>Leere ausblenden</translation>
    </message>
    <message>
        <source>Hide full</source>
        <comment>LABEL.HIDE_FULL</comment>
        <translation>Volle ausblenden</translation>
    </message>
    <message>
        <source>High</source>
        <comment>LABEL.HIGH</comment>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Hyper</source>
        <comment>LABEL.HYPER</comment>
        <translation>Hyper</translation>
    </message>
    <message>
        <source>Limit</source>
        <comment>LABEL.LIMIT</comment>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Low</source>
        <comment>LABEL.LOW</comment>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <comment>LABEL.MEDIUM</comment>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Micro</source>
        <comment>LABEL.MICRO</comment>
        <translation>Mikro</translation>
    </message>
    <message>
        <source>Mixed</source>
        <comment>LABEL.MIXED</comment>
        <translation>Gemischt</translation>
    </message>
    <message>
        <source>No Limit</source>
        <comment>LABEL.NO_LIMIT</comment>
        <translation>No Limit</translation>
    </message>
    <message>
        <source>Pot Limit</source>
        <comment>LABEL.POT_LIMIT</comment>
        <translation>Pot Limit</translation>
    </message>
    <message>
        <source>Private</source>
        <comment>LABEL.PRIVATE</comment>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Regular</source>
        <comment>LABEL.REGULAR</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Speed</source>
        <comment>LABEL.SPEED</comment>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Stakes</source>
        <comment>LABEL.STAKES</comment>
        <translation>Einsätze</translation>
    </message>
    <message>
        <source>Table</source>
        <comment>LABEL.TABLE</comment>
        <translation>Tisch</translation>
    </message>
    <message>
        <source>Table options</source>
        <comment>LABEL.TABLEOPTIONS</comment>
        <translation>Tischoptionen</translation>
    </message>
    <message>
        <source>Tournament details</source>
        <comment>LABEL.TOURNAMENTDETAILS</comment>
        <translation>Turnierdetails</translation>
    </message>
    <message>
        <source>Turbo</source>
        <comment>LABEL.TURBO</comment>
        <translation>Turbo</translation>
    </message>
    <message>
        <source>login_checkbox_off</source>
        <comment>LABEL.UNCHECKED</comment>
        <translation>login_checkbox_off</translation>
    </message>
    <message>
        <source>Variant</source>
        <comment>LABEL.VARIANT</comment>
        <translation>Variante</translation>
    </message>
    <message>
        <source>Ace</source>
        <comment>RANK.ACE</comment>
        <translation>Ass</translation>
    </message>
    <message>
        <source>Aces</source>
        <comment>RANK.ACES</comment>
        <translation>Asse</translation>
    </message>
    <message>
        <source>Eight</source>
        <comment>RANK.EIGHT</comment>
        <translation>Acht</translation>
    </message>
    <message>
        <source>Eights</source>
        <comment>RANK.EIGHTS</comment>
        <translation>Achten</translation>
    </message>
    <message>
        <source>Five</source>
        <comment>RANK.FIVE</comment>
        <translation>Fünf</translation>
    </message>
    <message>
        <source>Fives</source>
        <comment>RANK.FIVES</comment>
        <translation>Fünfen</translation>
    </message>
    <message>
        <source>Four</source>
        <comment>RANK.FOUR</comment>
        <translation>Vier</translation>
    </message>
    <message>
        <source>Fours</source>
        <comment>RANK.FOURS</comment>
        <translation>Vieren</translation>
    </message>
    <message>
        <source>Jack</source>
        <comment>RANK.JACK</comment>
        <translation>Bube</translation>
    </message>
    <message>
        <source>Jacks</source>
        <comment>RANK.JACKS</comment>
        <translation>Buben</translation>
    </message>
    <message>
        <source>King</source>
        <comment>RANK.KING</comment>
        <translation>König</translation>
    </message>
    <message>
        <source>Kings</source>
        <comment>RANK.KINGS</comment>
        <translation>Könige</translation>
    </message>
    <message>
        <source>Nine</source>
        <comment>RANK.NINE</comment>
        <translation>Neun</translation>
    </message>
    <message>
        <source>Nines</source>
        <comment>RANK.NINES</comment>
        <translation>Neunen</translation>
    </message>
    <message>
        <source>Queen</source>
        <comment>RANK.QUEEN</comment>
        <translation>Dame</translation>
    </message>
    <message>
        <source>Queens</source>
        <comment>RANK.QUEENS</comment>
        <translation>Damen</translation>
    </message>
    <message>
        <source>Seven</source>
        <comment>RANK.SEVEN</comment>
        <translation>Sieben</translation>
    </message>
    <message>
        <source>Sevens</source>
        <comment>RANK.SEVENS</comment>
        <translation>Siebenen</translation>
    </message>
    <message>
        <source>Six</source>
        <comment>RANK.SIX</comment>
        <translation>Sechs</translation>
    </message>
    <message>
        <source>Sixes</source>
        <comment>RANK.SIXES</comment>
        <translation>Sechsen</translation>
    </message>
    <message>
        <source>Ten</source>
        <comment>RANK.TEN</comment>
        <translation>Zehn</translation>
    </message>
    <message>
        <source>Tens</source>
        <comment>RANK.TENS</comment>
        <translation>Zehnen</translation>
    </message>
    <message>
        <source>Three</source>
        <comment>RANK.THREE</comment>
        <translation>Drei</translation>
    </message>
    <message>
        <source>Threes</source>
        <comment>RANK.THREES</comment>
        <translation>Dreien</translation>
    </message>
    <message>
        <source>Two</source>
        <comment>RANK.TWO</comment>
        <translation>Zwei</translation>
    </message>
    <message>
        <source>Twos</source>
        <comment>RANK.TWOS</comment>
        <translation>Zweien</translation>
    </message>
    <message>
        <source>amount above the maximum</source>
        <comment>ROOM.ACTION_ABOVE_MAXIMUM</comment>
        <translation>Betrag über dem Maximum</translation>
    </message>
    <message>
        <source>amount below the minimum</source>
        <comment>ROOM.ACTION_BELOW_MINIMUM</comment>
        <translation>Betrag unter dem Minimum</translation>
    </message>
    <message>
        <source>cannot check, there is a bet to call</source>
        <comment>ROOM.ACTION_CANNOT_CHECK</comment>
        <translation>Checken nicht möglich, es gibt einen Einsatz zu callen</translation>
    </message>
    <message>
        <source>invalid amount</source>
        <comment>ROOM.ACTION_INVALID_AMOUNT</comment>
        <translation>ungültiger Betrag</translation>
    </message>
    <message>
        <source>invalid cards to draw</source>
        <comment>ROOM.ACTION_INVALID_DRAW</comment>
        <translation>ungültige Karten zum Tauschen</translation>
    </message>
    <message>
        <source>no action expected</source>
        <comment>ROOM.ACTION_NOT_EXPECTED</comment>
        <translation>keine Aktion erwartet</translation>
    </message>
    <message>
        <source>not your turn</source>
        <comment>ROOM.ACTION_NOT_YOUR_TURN</comment>
        <translation>Sie sind nicht am Zug</translation>
    </message>
    <message>
        <source>raising is not allowed</source>
        <comment>ROOM.ACTION_NO_RAISE</comment>
        <translation>Erhöhen ist nicht erlaubt</translation>
    </message>
    <message>
        <source>The add-on was offered at the break, which is over.</source>
        <comment>ROOM.ADD_ON_OVER</comment>
        <translation>Das Add-on wurde in der Pause angeboten, die vorbei ist.</translation>
    </message>
    <message>
        <source>You are already registered for this tournament.</source>
        <comment>ROOM.ALREADY_REGISTERED</comment>
        <translation>Sie sind für dieses Turnier bereits registriert.</translation>
    </message>
    <message>
        <source>You are already seated at this table.</source>
        <comment>ROOM.ALREADY_SEATED</comment>
        <translation>Sie sitzen bereits an diesem Tisch.</translation>
    </message>
    <message>
        <source>The largest amount for %1 is %2.</source>
        <comment>ROOM.AMOUNT_LARGEST</comment>
        <translation>Der größte Betrag für %1 ist %2.</translation>
    </message>
    <message>
        <source>The smallest amount for %1 is %2.</source>
        <comment>ROOM.AMOUNT_SMALLEST</comment>
        <translation>Der kleinste Betrag für %1 ist %2.</translation>
    </message>
    <message>
        <source>Log in to change your avatar.</source>
        <comment>ROOM.AVATAR_LOG_IN</comment>
        <translation>Melden Sie sich an, um Ihren Avatar zu ändern.</translation>
    </message>
    <message>
        <source>Log in to see players' pictures.</source>
        <comment>ROOM.AVATAR_LOG_IN_TO_SEE</comment>
        <translation>Melden Sie sich an, um die Bilder der Spieler zu sehen.</translation>
    </message>
    <message>
        <source>The picture is not a readable PNG.</source>
        <comment>ROOM.AVATAR_NOT_PNG</comment>
        <translation>Das Bild ist kein lesbares PNG.</translation>
    </message>
    <message>
        <source>The picture could not be stored. Please try again.</source>
        <comment>ROOM.AVATAR_NOT_STORED</comment>
        <translation>Das Bild konnte nicht gespeichert werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>There is no such picture.</source>
        <comment>ROOM.AVATAR_NO_SUCH_PICTURE</comment>
        <translation>Dieses Bild gibt es nicht.</translation>
    </message>
    <message>
        <source>The picture is larger than 1 MB.</source>
        <comment>ROOM.AVATAR_TOO_BIG</comment>
        <translation>Das Bild ist größer als 1 MB.</translation>
    </message>
    <message>
        <source>The picture is larger than 1024 x 1024 pixels.</source>
        <comment>ROOM.AVATAR_TOO_WIDE</comment>
        <translation>Das Bild ist größer als 1024 x 1024 Pixel.</translation>
    </message>
    <message>
        <source>The buy-in must be between %1 and %2.</source>
        <comment>ROOM.BUY_IN_RANGE</comment>
        <translation>Das Buy-in muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message>
        <source>Unknown currency.</source>
        <comment>ROOM.CASHIER_UNKNOWN_CURRENCY</comment>
        <translation>Unbekannte Währung.</translation>
    </message>
    <message>
        <source>The amount must be a whole number of the currency's smallest unit above zero.</source>
        <comment>ROOM.CASHIER_WHOLE_UNITS</comment>
        <translation>Der Betrag muss eine ganze Zahl der kleinsten Einheit der Währung über null sein.</translation>
    </message>
    <message>
        <source>An empty message is not sent.</source>
        <comment>ROOM.CHAT_EMPTY</comment>
        <translation>Eine leere Nachricht wird nicht gesendet.</translation>
    </message>
    <message>
        <source>The lobby chat can only be read.</source>
        <comment>ROOM.CHAT_LOBBY_READ_ONLY</comment>
        <translation>Der Lobby-Chat kann nur gelesen werden.</translation>
    </message>
    <message>
        <source>Log in to chat.</source>
        <comment>ROOM.CHAT_LOG_IN</comment>
        <translation>Melden Sie sich an, um zu chatten.</translation>
    </message>
    <message>
        <source>Log in to read the lobby chat.</source>
        <comment>ROOM.CHAT_LOG_IN_TO_READ</comment>
        <translation>Melden Sie sich an, um den Lobby-Chat zu lesen.</translation>
    </message>
    <message>
        <source>You are not at this table.</source>
        <comment>ROOM.CHAT_NOT_AT_TABLE</comment>
        <translation>Sie sind nicht an diesem Tisch.</translation>
    </message>
    <message>
        <source>There is no such message.</source>
        <comment>ROOM.CHAT_NO_SUCH_MESSAGE</comment>
        <translation>Diese Nachricht gibt es nicht.</translation>
    </message>
    <message>
        <source>Chat is switched off in this room.</source>
        <comment>ROOM.CHAT_OFF</comment>
        <translation>Der Chat ist in diesem Raum ausgeschaltet.</translation>
    </message>
    <message>
        <source>You are writing too fast: at most %1 messages in %2 seconds. You can write again in %3 s.</source>
        <comment>ROOM.CHAT_TOO_FAST</comment>
        <translation>Sie schreiben zu schnell: höchstens %1 Nachrichten in %2 Sekunden. Sie können in %3 s wieder schreiben.</translation>
    </message>
    <message>
        <source>A message can have at most %1 characters.</source>
        <comment>ROOM.CHAT_TOO_LONG</comment>
        <translation>Eine Nachricht darf höchstens %1 Zeichen haben.</translation>
    </message>
    <message>
        <source>That currency cannot be chosen.</source>
        <comment>ROOM.CURRENCY_NOT_CHOSEN</comment>
        <translation>Diese Währung kann nicht gewählt werden.</translation>
    </message>
    <message>
        <source>The currency could not be recorded. Nothing was changed.</source>
        <comment>ROOM.CURRENCY_NOT_RECORDED</comment>
        <translation>Die Währung konnte nicht gespeichert werden. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The current password is wrong.</source>
        <comment>ROOM.CURRENT_PASSWORD_WRONG</comment>
        <translation>Das aktuelle Passwort ist falsch.</translation>
    </message>
    <message>
        <source>The room's data in the folder %1 cannot be opened (%2). The room has not changed it. Close any other program that uses it, then start the client again.</source>
        <comment>ROOM.DATA_CANNOT_OPEN</comment>
        <translation>Die Daten des Raums im Ordner %1 können nicht geöffnet werden (%2). Der Raum hat sie nicht verändert. Schließen Sie alle anderen Programme, die sie benutzen, und starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data cannot be read: %1 in the folder %2 is damaged. The room has left it as it is. Restore the folder from a backup, or move it elsewhere to start a new room; then start the client again.</source>
        <comment>ROOM.DATA_DAMAGED</comment>
        <translation>Die Daten des Raums können nicht gelesen werden: %1 im Ordner %2 ist beschädigt. Der Raum hat die Datei gelassen, wie sie ist. Stellen Sie den Ordner aus einer Sicherung wieder her oder verschieben Sie ihn, um einen neuen Raum zu beginnen; starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data in the folder %1 cannot be opened: the disk is full. The room has not changed it. Free some space on the disk, then start the client again.</source>
        <comment>ROOM.DATA_DISK_FULL</comment>
        <translation>Die Daten des Raums im Ordner %1 können nicht geöffnet werden: Der Datenträger ist voll. Der Raum hat sie nicht verändert. Schaffen Sie Platz auf dem Datenträger und starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data cannot be read: %1 is missing from the folder %2, though what belongs to it is still there (%3). The room has left the folder as it is. Put %1 back (restore the folder from a backup), or move the folder elsewhere to start a new room; then start the client again.</source>
        <comment>ROOM.DATA_FILE_MISSING</comment>
        <translation>Die Daten des Raums können nicht gelesen werden: %1 fehlt im Ordner %2, doch was dazugehört, ist noch da (%3). Der Raum hat den Ordner gelassen, wie er ist. Legen Sie %1 zurück (stellen Sie den Ordner aus einer Sicherung wieder her) oder verschieben Sie den Ordner, um einen neuen Raum zu beginnen; starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data cannot be written: %1 in the folder %2 is read-only. The room has not changed it. Let your user write to it, then start the client again.</source>
        <comment>ROOM.DATA_FILE_READ_ONLY</comment>
        <translation>Die Daten des Raums können nicht geschrieben werden: %1 im Ordner %2 ist schreibgeschützt. Der Raum hat sie nicht verändert. Geben Sie Ihrem Benutzer Schreibrechte darauf und starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's folder %1 is a file, not a folder. The room has not changed it. Move that file elsewhere, then start the client again.</source>
        <comment>ROOM.DATA_FOLDER_IS_FILE</comment>
        <translation>Der Ordner des Raums %1 ist eine Datei, kein Ordner. Der Raum hat sie nicht verändert. Verschieben Sie diese Datei an einen anderen Ort und starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room cannot write to its folder %1 (it is read-only, or the disk is full). The room has not changed anything in it. Let your user write there or free some space, then start the client again.</source>
        <comment>ROOM.DATA_FOLDER_UNUSABLE</comment>
        <translation>Der Raum kann nicht in seinen Ordner %1 schreiben (er ist schreibgeschützt, oder der Datenträger ist voll). Der Raum hat darin nichts verändert. Geben Sie Ihrem Benutzer Schreibrechte dort oder schaffen Sie Platz und starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data cannot be read: %1 in the folder %2 is not a poker room's data. The room has left it as it is. Restore the folder from a backup, or move it elsewhere to start a new room; then start the client again.</source>
        <comment>ROOM.DATA_FOREIGN</comment>
        <translation>Die Daten des Raums können nicht gelesen werden: %1 im Ordner %2 enthält keine Daten eines Pokerraums. Der Raum hat die Datei gelassen, wie sie ist. Stellen Sie den Ordner aus einer Sicherung wieder her oder verschieben Sie ihn, um einen neuen Raum zu beginnen; starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data in the folder %1 was written by a newer version of this program. The room has left it as it is. Start the newer version, or restore the folder from a backup.</source>
        <comment>ROOM.DATA_NEWER</comment>
        <translation>Die Daten des Raums im Ordner %1 wurden von einer neueren Version dieses Programms geschrieben. Der Raum hat sie gelassen, wie sie sind. Starten Sie die neuere Version oder stellen Sie den Ordner aus einer Sicherung wieder her.</translation>
    </message>
    <message>
        <source>The room's data cannot be read: %1 in the folder %2 is a folder, not a file. The room has not changed it. Restore the folder from a backup, or move it elsewhere to start a new room; then start the client again.</source>
        <comment>ROOM.DATA_NOT_A_FILE</comment>
        <translation>Die Daten des Raums können nicht gelesen werden: %1 im Ordner %2 ist ein Ordner, keine Datei. Der Raum hat ihn nicht verändert. Stellen Sie den Ordner aus einer Sicherung wieder her oder verschieben Sie ihn, um einen neuen Raum zu beginnen; starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The accounts of an older room in %1 cannot be imported: %2. The room has not changed the file and made no account. Mend or restore it, or move it elsewhere to start a new room; then start the client again.</source>
        <comment>ROOM.DATA_OLD_ACCOUNTS</comment>
        <translation>Die Konten eines älteren Raums in %1 können nicht übernommen werden: %2. Der Raum hat die Datei nicht verändert und kein Konto angelegt. Reparieren Sie sie oder stellen Sie sie wieder her, oder verschieben Sie sie, um einen neuen Raum zu beginnen; starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>The room's data in the folder %1 could not be brought up to date: %2. The room has not changed it. Free some space or let your user write there, then start the client again.</source>
        <comment>ROOM.DATA_SCHEMA_FAILED</comment>
        <translation>Die Daten des Raums im Ordner %1 konnten nicht auf den neuesten Stand gebracht werden: %2. Der Raum hat sie nicht verändert. Schaffen Sie Platz oder geben Sie Ihrem Benutzer Schreibrechte dort und starten Sie den Client dann neu.</translation>
    </message>
    <message>
        <source>Your deposit of %1 is in your account.</source>
        <comment>ROOM.DEPOSIT_DONE</comment>
        <translation>Ihre Einzahlung von %1 ist auf Ihrem Konto.</translation>
    </message>
    <message>
        <source>The deposit could not be made. Please try again.</source>
        <comment>ROOM.DEPOSIT_FAILED</comment>
        <translation>Die Einzahlung konnte nicht ausgeführt werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The deposit could not be recorded. Please try again.</source>
        <comment>ROOM.DEPOSIT_NOT_RECORDED</comment>
        <translation>Die Einzahlung konnte nicht gespeichert werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The deposit request was not understood.</source>
        <comment>ROOM.DEPOSIT_NOT_UNDERSTOOD</comment>
        <translation>Die Einzahlungsanfrage wurde nicht verstanden.</translation>
    </message>
    <message>
        <source>Your document is already approved.</source>
        <comment>ROOM.DOCUMENT_APPROVED</comment>
        <translation>Ihr Dokument ist bereits bestätigt.</translation>
    </message>
    <message>
        <source>Your document is being reviewed.</source>
        <comment>ROOM.DOCUMENT_IN_REVIEW</comment>
        <translation>Ihr Dokument wird geprüft.</translation>
    </message>
    <message>
        <source>Log in to send a document.</source>
        <comment>ROOM.DOCUMENT_LOG_IN</comment>
        <translation>Melden Sie sich an, um ein Dokument zu senden.</translation>
    </message>
    <message>
        <source>The document could not be saved.</source>
        <comment>ROOM.DOCUMENT_NOT_SAVED</comment>
        <translation>Das Dokument konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Your document was received and will be reviewed.</source>
        <comment>ROOM.DOCUMENT_RECEIVED</comment>
        <translation>Ihr Dokument ist eingegangen und wird geprüft.</translation>
    </message>
    <message>
        <source>The document must be a PNG or JPG picture of at most 8 MB.</source>
        <comment>ROOM.DOCUMENT_TOO_BIG</comment>
        <translation>Das Dokument muss ein PNG- oder JPG-Bild von höchstens 8 MB sein.</translation>
    </message>
    <message>
        <source>This account is excluded from play until %1.</source>
        <comment>ROOM.EXCLUDED_UNTIL</comment>
        <translation>Dieses Konto ist bis %1 vom Spiel ausgeschlossen.</translation>
    </message>
    <message>
        <source>The self-exclusion could not be recorded. Nothing was changed.</source>
        <comment>ROOM.EXCLUSION_NOT_RECORDED</comment>
        <translation>Der Selbstausschluss konnte nicht gespeichert werden. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>%1 is mandatory.</source>
        <comment>ROOM.FIELD_MANDATORY</comment>
        <translation>%1 ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>Not enough funds for the add-on.</source>
        <comment>ROOM.FUNDS_FOR_ADD_ON</comment>
        <translation>Ihr Guthaben reicht nicht für das Add-on.</translation>
    </message>
    <message>
        <source>Not enough funds for the buy-in.</source>
        <comment>ROOM.FUNDS_FOR_BUY_IN</comment>
        <translation>Ihr Guthaben reicht nicht für das Buy-in.</translation>
    </message>
    <message>
        <source>Not enough funds for the rebuy.</source>
        <comment>ROOM.FUNDS_FOR_REBUY</comment>
        <translation>Ihr Guthaben reicht nicht für den Rebuy.</translation>
    </message>
    <message>
        <source>You do not have enough funds to sit at this table.</source>
        <comment>ROOM.FUNDS_TO_SIT</comment>
        <translation>Ihr Guthaben reicht nicht, um an diesem Tisch Platz zu nehmen.</translation>
    </message>
    <message>
        <source>This game is not available.</source>
        <comment>ROOM.GAME_NOT_AVAILABLE</comment>
        <translation>Dieses Spiel ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The game option was not understood.</source>
        <comment>ROOM.GAME_OPTION_NOT_UNDERSTOOD</comment>
        <translation>Die Spieloption wurde nicht verstanden.</translation>
    </message>
    <message>
        <source>Log in to unlock gifts.</source>
        <comment>ROOM.GIFT_LOG_IN</comment>
        <translation>Melden Sie sich an, um Geschenke freizuschalten.</translation>
    </message>
    <message>
        <source>The gift could not be unlocked now.</source>
        <comment>ROOM.GIFT_NOT_UNLOCKED</comment>
        <translation>Das Geschenk konnte jetzt nicht freigeschaltet werden.</translation>
    </message>
    <message>
        <source>This gift unlocks once you have paid %1 more in rake.</source>
        <comment>ROOM.GIFT_RAKE_NEEDED</comment>
        <translation>Dieses Geschenk wird frei, sobald Sie %1 mehr Rake bezahlt haben.</translation>
    </message>
    <message>
        <source>Invalid amount.</source>
        <comment>ROOM.INVALID_AMOUNT</comment>
        <translation>Ungültiger Betrag.</translation>
    </message>
    <message>
        <source>Invalid e-mail address.</source>
        <comment>ROOM.INVALID_EMAIL</comment>
        <translation>Ungültige E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>The login request was not understood.</source>
        <comment>ROOM.LOGIN_NOT_UNDERSTOOD</comment>
        <translation>Die Anmeldeanfrage wurde nicht verstanden.</translation>
    </message>
    <message>
        <source>Please log in first.</source>
        <comment>ROOM.LOG_IN_FIRST</comment>
        <translation>Bitte melden Sie sich zuerst an.</translation>
    </message>
    <message>
        <source>%1 does not take this currency.</source>
        <comment>ROOM.METHOD_CURRENCY</comment>
        <translation>%1 nimmt diese Währung nicht an.</translation>
    </message>
    <message>
        <source>Log in to keep notes.</source>
        <comment>ROOM.NOTES_LOG_IN</comment>
        <translation>Melden Sie sich an, um Notizen zu führen.</translation>
    </message>
    <message>
        <source>There is no such colour tag.</source>
        <comment>ROOM.NOTES_NO_SUCH_COLOUR</comment>
        <translation>Diese Farbmarkierung gibt es nicht.</translation>
    </message>
    <message>
        <source>There is no such player.</source>
        <comment>ROOM.NOTES_NO_SUCH_PLAYER</comment>
        <translation>Diesen Spieler gibt es nicht.</translation>
    </message>
    <message>
        <source>You keep notes on %1 players already; clear some first.</source>
        <comment>ROOM.NOTES_TOO_MANY</comment>
        <translation>Sie führen bereits Notizen zu %1 Spielern; löschen Sie zuerst einige.</translation>
    </message>
    <message>
        <source>A note is a text.</source>
        <comment>ROOM.NOTE_NOT_TEXT</comment>
        <translation>Eine Notiz ist ein Text.</translation>
    </message>
    <message>
        <source>A note can have at most %1 characters.</source>
        <comment>ROOM.NOTE_TOO_LONG</comment>
        <translation>Eine Notiz darf höchstens %1 Zeichen haben.</translation>
    </message>
    <message>
        <source>There is nothing to buy now.</source>
        <comment>ROOM.NOTHING_TO_BUY</comment>
        <translation>Im Moment gibt es nichts zu kaufen.</translation>
    </message>
    <message>
        <source>Not at a tournament table.</source>
        <comment>ROOM.NOT_AT_TOURNAMENT_TABLE</comment>
        <translation>Nicht an einem Turniertisch.</translation>
    </message>
    <message>
        <source>Not enough funds.</source>
        <comment>ROOM.NOT_ENOUGH_FUNDS</comment>
        <translation>Nicht genug Guthaben.</translation>
    </message>
    <message>
        <source>You are not playing in this tournament.</source>
        <comment>ROOM.NOT_PLAYING</comment>
        <translation>Sie spielen nicht in diesem Turnier.</translation>
    </message>
    <message>
        <source>You are not registered for this tournament.</source>
        <comment>ROOM.NOT_REGISTERED</comment>
        <translation>Sie sind für dieses Turnier nicht registriert.</translation>
    </message>
    <message>
        <source>You are not seated at this table.</source>
        <comment>ROOM.NOT_SEATED</comment>
        <translation>Sie sitzen nicht an diesem Tisch.</translation>
    </message>
    <message>
        <source>It is not your turn.</source>
        <comment>ROOM.NOT_YOUR_TURN</comment>
        <translation>Sie sind nicht am Zug.</translation>
    </message>
    <message>
        <source>This table has no game rotation.</source>
        <comment>ROOM.NO_GAME_ROTATION</comment>
        <translation>An diesem Tisch wechseln die Spiele nicht.</translation>
    </message>
    <message>
        <source>There is no pending withdrawal to cancel.</source>
        <comment>ROOM.NO_PENDING_WITHDRAWAL</comment>
        <translation>Es gibt keine laufende Auszahlung, die storniert werden könnte.</translation>
    </message>
    <message>
        <source>There is no player named %1.</source>
        <comment>ROOM.NO_PLAYER_NAMED</comment>
        <translation>Es gibt keinen Spieler namens %1.</translation>
    </message>
    <message>
        <source>You are out of this tournament and have no re-entry left.</source>
        <comment>ROOM.NO_RE_ENTRY_LEFT</comment>
        <translation>Sie sind aus diesem Turnier ausgeschieden und haben keinen Re-Entry mehr.</translation>
    </message>
    <message>
        <source>There is no such gift to unlock.</source>
        <comment>ROOM.NO_SUCH_GIFT</comment>
        <translation>Dieses Geschenk gibt es nicht zum Freischalten.</translation>
    </message>
    <message>
        <source>Your password was changed.</source>
        <comment>ROOM.PASSWORD_CHANGED</comment>
        <translation>Ihr Passwort wurde geändert.</translation>
    </message>
    <message>
        <source>Password too short.</source>
        <comment>ROOM.PASSWORD_TOO_SHORT</comment>
        <translation>Passwort zu kurz.</translation>
    </message>
    <message>
        <source>Your phone number is already verified.</source>
        <comment>ROOM.PHONE_ALREADY_VERIFIED</comment>
        <translation>Ihre Telefonnummer ist bereits verifiziert.</translation>
    </message>
    <message>
        <source>Ask for a new code first.</source>
        <comment>ROOM.PHONE_ASK_NEW_CODE</comment>
        <translation>Fordern Sie zuerst einen neuen Code an.</translation>
    </message>
    <message>
        <source>A verification code was sent to your phone.</source>
        <comment>ROOM.PHONE_CODE_SENT</comment>
        <translation>Ein Verifizierungscode wurde an Ihr Telefon gesendet.</translation>
    </message>
    <message>
        <source>Log in to verify your phone.</source>
        <comment>ROOM.PHONE_LOG_IN</comment>
        <translation>Melden Sie sich an, um Ihr Telefon zu verifizieren.</translation>
    </message>
    <message>
        <source>The verification could not be saved.</source>
        <comment>ROOM.PHONE_NOT_SAVED</comment>
        <translation>Die Verifizierung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Your phone number is verified.</source>
        <comment>ROOM.PHONE_VERIFIED</comment>
        <translation>Ihre Telefonnummer ist verifiziert.</translation>
    </message>
    <message>
        <source>Wrong code.</source>
        <comment>ROOM.PHONE_WRONG_CODE</comment>
        <translation>Falscher Code.</translation>
    </message>
    <message>
        <source>Wrong code. Ask for a new code.</source>
        <comment>ROOM.PHONE_WRONG_CODE_SPENT</comment>
        <translation>Falscher Code. Fordern Sie einen neuen Code an.</translation>
    </message>
    <message>
        <source>The promo code was accepted: your bonus is in your balance.</source>
        <comment>ROOM.PROMO_ACCEPTED</comment>
        <translation>Der Aktionscode wurde angenommen: Ihr Bonus ist auf Ihrem Guthaben.</translation>
    </message>
    <message>
        <source>The promo code could not be used.</source>
        <comment>ROOM.PROMO_FAILED</comment>
        <translation>Der Aktionscode konnte nicht eingelöst werden.</translation>
    </message>
    <message>
        <source>This promo code is not valid.</source>
        <comment>ROOM.PROMO_INVALID</comment>
        <translation>Dieser Aktionscode ist nicht gültig.</translation>
    </message>
    <message>
        <source>Log in to use a promo code.</source>
        <comment>ROOM.PROMO_LOG_IN</comment>
        <translation>Melden Sie sich an, um einen Aktionscode einzulösen.</translation>
    </message>
    <message>
        <source>You have already used this promo code.</source>
        <comment>ROOM.PROMO_USED</comment>
        <translation>Sie haben diesen Aktionscode bereits eingelöst.</translation>
    </message>
    <message>
        <source>Registration is closed.</source>
        <comment>ROOM.REGISTRATION_CLOSED</comment>
        <translation>Die Registrierung ist geschlossen.</translation>
    </message>
    <message>
        <source>Registration is not open yet.</source>
        <comment>ROOM.REGISTRATION_NOT_OPEN</comment>
        <translation>Die Registrierung ist noch nicht offen.</translation>
    </message>
    <message>
        <source>The registration could not be recorded: %1. Nothing was taken.</source>
        <comment>ROOM.REGISTRATION_NOT_RECORDED</comment>
        <translation>Die Registrierung konnte nicht gespeichert werden: %1. Es wurde nichts abgebucht.</translation>
    </message>
    <message>
        <source>This seat does not exist.</source>
        <comment>ROOM.SEAT_DOES_NOT_EXIST</comment>
        <translation>Diesen Platz gibt es nicht.</translation>
    </message>
    <message>
        <source>Please log in to take a seat.</source>
        <comment>ROOM.SEAT_LOG_IN</comment>
        <translation>Bitte melden Sie sich an, um Platz zu nehmen.</translation>
    </message>
    <message>
        <source>This seat is taken.</source>
        <comment>ROOM.SEAT_TAKEN</comment>
        <translation>Dieser Platz ist besetzt.</translation>
    </message>
    <message>
        <source>This table does not exist.</source>
        <comment>ROOM.TABLE_DOES_NOT_EXIST</comment>
        <translation>Diesen Tisch gibt es nicht.</translation>
    </message>
    <message>
        <source>Tips can be given between hands.</source>
        <comment>ROOM.TIP_BETWEEN_HANDS</comment>
        <translation>Trinkgeld kann zwischen den Händen gegeben werden.</translation>
    </message>
    <message>
        <source>Thank you for the tip, %1!</source>
        <comment>ROOM.TIP_THANKS</comment>
        <translation>Danke für das Trinkgeld, %1!</translation>
    </message>
    <message>
        <source>Chat</source>
        <comment>ROOM.TITLE_CHAT</comment>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Code sent</source>
        <comment>ROOM.TITLE_CODE_SENT</comment>
        <translation>Code gesendet</translation>
    </message>
    <message>
        <source>The room's data</source>
        <comment>ROOM.TITLE_DATA</comment>
        <translation>Die Daten des Raums</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>ROOM.TITLE_ERROR</comment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Notes</source>
        <comment>ROOM.TITLE_NOTES</comment>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Registration</source>
        <comment>ROOM.TITLE_REGISTRATION</comment>
        <translation>Registrierung</translation>
    </message>
    <message>
        <source>Self-exclusion</source>
        <comment>ROOM.TITLE_SELF_EXCLUSION</comment>
        <translation>Selbstausschluss</translation>
    </message>
    <message>
        <source>Success</source>
        <comment>ROOM.TITLE_SUCCESS</comment>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Waiting list</source>
        <comment>ROOM.TITLE_WAITING_LIST</comment>
        <translation>Warteliste</translation>
    </message>
    <message>
        <source>The tournament is full.</source>
        <comment>ROOM.TOURNAMENT_FULL</comment>
        <translation>Das Turnier ist voll.</translation>
    </message>
    <message>
        <source>This tournament is private: enter its password first.</source>
        <comment>ROOM.TOURNAMENT_PRIVATE</comment>
        <translation>Dieses Turnier ist privat: Geben Sie zuerst sein Passwort ein.</translation>
    </message>
    <message>
        <source>The tournament has started: the registration can no longer be cancelled.</source>
        <comment>ROOM.TOURNAMENT_STARTED</comment>
        <translation>Das Turnier hat begonnen: Die Registrierung kann nicht mehr zurückgenommen werden.</translation>
    </message>
    <message>
        <source>You sent %1 to %2.</source>
        <comment>ROOM.TRANSFER_DONE</comment>
        <translation>Sie haben %1 an %2 gesendet.</translation>
    </message>
    <message>
        <source>The transfer could not be made.</source>
        <comment>ROOM.TRANSFER_FAILED</comment>
        <translation>Die Überweisung konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Enter the name of the player to send money to.</source>
        <comment>ROOM.TRANSFER_NAME_NEEDED</comment>
        <translation>Geben Sie den Namen des Spielers ein, dem Sie Geld senden möchten.</translation>
    </message>
    <message>
        <source>You cannot send money to yourself.</source>
        <comment>ROOM.TRANSFER_TO_SELF</comment>
        <translation>Sie können sich selbst kein Geld senden.</translation>
    </message>
    <message>
        <source>Unknown action.</source>
        <comment>ROOM.UNKNOWN_ACTION</comment>
        <translation>Unbekannte Aktion.</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <comment>ROOM.UNKNOWN_COMMAND</comment>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
    <message>
        <source>Unknown deposit method.</source>
        <comment>ROOM.UNKNOWN_DEPOSIT_METHOD</comment>
        <translation>Unbekannte Einzahlungsmethode.</translation>
    </message>
    <message>
        <source>Unknown game type.</source>
        <comment>ROOM.UNKNOWN_GAME_TYPE</comment>
        <translation>Unbekannte Spielart.</translation>
    </message>
    <message>
        <source>Unknown player.</source>
        <comment>ROOM.UNKNOWN_PLAYER</comment>
        <translation>Unbekannter Spieler.</translation>
    </message>
    <message>
        <source>Unknown seat status.</source>
        <comment>ROOM.UNKNOWN_SEAT_STATUS</comment>
        <translation>Unbekannter Platzstatus.</translation>
    </message>
    <message>
        <source>Unknown table.</source>
        <comment>ROOM.UNKNOWN_TABLE</comment>
        <translation>Unbekannter Tisch.</translation>
    </message>
    <message>
        <source>Unknown tournament.</source>
        <comment>ROOM.UNKNOWN_TOURNAMENT</comment>
        <translation>Unbekanntes Turnier.</translation>
    </message>
    <message>
        <source>Unknown withdrawal method.</source>
        <comment>ROOM.UNKNOWN_WITHDRAWAL_METHOD</comment>
        <translation>Unbekannte Auszahlungsmethode.</translation>
    </message>
    <message>
        <source>The registration could not be cancelled. Nothing was changed.</source>
        <comment>ROOM.UNREGISTRATION_FAILED</comment>
        <translation>Die Registrierung konnte nicht zurückgenommen werden. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>You are seated at this table.</source>
        <comment>ROOM.WAITING_ALREADY_SEATED</comment>
        <translation>Sie sitzen an diesem Tisch.</translation>
    </message>
    <message>
        <source>The table has a free seat.</source>
        <comment>ROOM.WAITING_FREE_SEAT</comment>
        <translation>Der Tisch hat einen freien Platz.</translation>
    </message>
    <message>
        <source>Your withdrawal of %1 was cancelled.</source>
        <comment>ROOM.WITHDRAWAL_CANCELLED</comment>
        <translation>Ihre Auszahlung von %1 wurde storniert.</translation>
    </message>
    <message>
        <source>The withdrawal could not be made. Please try again.</source>
        <comment>ROOM.WITHDRAWAL_FAILED</comment>
        <translation>Die Auszahlung konnte nicht ausgeführt werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The withdrawal could not be cancelled.</source>
        <comment>ROOM.WITHDRAWAL_NOT_CANCELLED</comment>
        <translation>Die Auszahlung konnte nicht storniert werden.</translation>
    </message>
    <message>
        <source>The withdrawal request was not understood.</source>
        <comment>ROOM.WITHDRAWAL_NOT_UNDERSTOOD</comment>
        <translation>Die Auszahlungsanfrage wurde nicht verstanden.</translation>
    </message>
    <message>
        <source>Your withdrawal is pending.</source>
        <comment>ROOM.WITHDRAWAL_PENDING</comment>
        <translation>Ihre Auszahlung ist in Bearbeitung.</translation>
    </message>
    <message>
        <source>Wrong user name or password.</source>
        <comment>ROOM.WRONG_LOGIN</comment>
        <translation>Falscher Benutzername oder falsches Passwort.</translation>
    </message>
    <message>
        <source>The code is wrong or has expired.</source>
        <comment>ROOM.WRONG_LOGIN_CODE</comment>
        <translation>Der Code ist falsch oder abgelaufen.</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <comment>ROOM.WRONG_PASSWORD</comment>
        <translation>Falsches Passwort.</translation>
    </message>
</context>
<context>
    <name>String</name>
    <message>
        <source>Account created</source>
        <comment>accountCreated</comment>
        <translation>Konto erstellt</translation>
    </message>
    <message>
        <source>Active Tables</source>
        <comment>activeTables</comment>
        <translation>Aktive Tische</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>add</comment>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add %1?</source>
        <comment>addAmountQuestion</comment>
        <translation>%1 hinzufügen?</translation>
    </message>
    <message>
        <source>Add note</source>
        <comment>addNote</comment>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Add-on</source>
        <comment>addOn</comment>
        <translation>Add-on</translation>
    </message>
    <message>
        <source>All-in</source>
        <comment>allIn</comment>
        <translation>All-in</translation>
    </message>
    <message>
        <source>All pictures</source>
        <comment>allPictures</comment>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>Amount</source>
        <comment>amount</comment>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>The amount can't be negative</source>
        <comment>amountNegative</comment>
        <translation>Der Betrag darf nicht negativ sein</translation>
    </message>
    <message>
        <source>The amount must be a number</source>
        <comment>amountNotANumber</comment>
        <translation>Der Betrag muss eine Zahl sein</translation>
    </message>
    <message>
        <source>The amount is too big</source>
        <comment>amountToBig</comment>
        <translation>Der Betrag ist zu hoch</translation>
    </message>
    <message>
        <source>The amount has too many decimals</source>
        <comment>amountTooFine</comment>
        <translation>Der Betrag hat zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>Unclear amount: write it as %1</source>
        <comment>amountUnclear</comment>
        <translation>Unklarer Betrag: schreiben Sie ihn als %1</translation>
    </message>
    <message>
        <source>Ante</source>
        <comment>ante</comment>
        <translation>Ante</translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>apply</comment>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Available</source>
        <comment>available</comment>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>This picture is damaged or incomplete and cannot be used.</source>
        <comment>avatarDamaged</comment>
        <translation>Dieses Bild ist beschädigt oder unvollständig und kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>This file is not a picture. Choose a photo or an image file.</source>
        <comment>avatarNotAnImage</comment>
        <translation>Diese Datei ist kein Bild. Wählen Sie ein Foto oder eine Bilddatei.</translation>
    </message>
    <message>
        <source>The picture could not be prepared for upload.</source>
        <comment>avatarNotEncoded</comment>
        <translation>Das Bild konnte nicht für das Hochladen vorbereitet werden.</translation>
    </message>
    <message>
        <source>This picture is too large. Choose one of at most 64 megapixels and 200 MB.</source>
        <comment>avatarTooLarge</comment>
        <translation>Dieses Bild ist zu groß. Wählen Sie eines mit höchstens 64 Megapixeln und 200 MB.</translation>
    </message>
    <message>
        <source>The picture could not be read. It may have been moved or deleted.</source>
        <comment>avatarUnreadable</comment>
        <translation>Das Bild konnte nicht gelesen werden. Es wurde vielleicht verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>Avg. pot</source>
        <comment>avgPot</comment>
        <translation>Ø Pot</translation>
    </message>
    <message>
        <source>Bet</source>
        <comment>bet</comment>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Blinds increase</source>
        <comment>blindIncrease</comment>
        <translation>Blinds steigen</translation>
    </message>
    <message>
        <source>Blinds</source>
        <comment>blinds</comment>
        <translation>Blinds</translation>
    </message>
    <message>
        <source>Bonus</source>
        <comment>bonus</comment>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Bonus types</source>
        <comment>bonusTypes</comment>
        <translation>Bonusarten</translation>
    </message>
    <message>
        <source>Bounty</source>
        <comment>bounty</comment>
        <translation>Kopfgeld</translation>
    </message>
    <message>
        <source>Bring in</source>
        <comment>bringIn</comment>
        <translation>Bring-in</translation>
    </message>
    <message>
        <source>Your browser could not be opened. Open this address in a browser yourself: %1</source>
        <comment>browserNotOpened</comment>
        <translation>Ihr Browser konnte nicht geöffnet werden. Öffnen Sie diese Adresse selbst in einem Browser: %1</translation>
    </message>
    <message>
        <source>We have opened your browser to continue your %1.</source>
        <comment>browserOpenedToContinue</comment>
        <translation>Wir haben Ihren Browser geöffnet. Dort geht es weiter: %1.</translation>
    </message>
    <message>
        <source>Buy</source>
        <comment>buy</comment>
        <translation>Kaufen</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <comment>buyIn</comment>
        <translation>Buy-in</translation>
    </message>
    <message>
        <source>Buy in range</source>
        <comment>buyInRange</comment>
        <translation>Buy-in-Bereich</translation>
    </message>
    <message>
        <source>Call</source>
        <comment>call</comment>
        <translation>Mitgehen</translation>
    </message>
    <message>
        <source>Call any</source>
        <comment>callAny</comment>
        <translation>Alles mitgehen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>cancel</comment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot sent empty</source>
        <comment>cannotSendEmpty</comment>
        <translation>Eine leere Nachricht kann nicht gesendet werden.</translation>
    </message>
    <message>
        <source>The window can't be made smaller</source>
        <comment>cantResize</comment>
        <translation>Das Fenster kann nicht kleiner werden</translation>
    </message>
    <message>
        <source>Casino</source>
        <comment>casino</comment>
        <translation>Casino</translation>
    </message>
    <message>
        <source>The page cannot be reached. Please try again later.</source>
        <comment>casinoPageUnavailable</comment>
        <translation>Die Seite ist nicht erreichbar. Bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Change password</source>
        <comment>changePassword</comment>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Change photo</source>
        <comment>changePhoto</comment>
        <translation>Foto ändern</translation>
    </message>
    <message>
        <source>Chat</source>
        <comment>chat</comment>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Check</source>
        <comment>check</comment>
        <translation>Schieben</translation>
    </message>
    <message>
        <source>Check/Fold</source>
        <comment>checkNFold</comment>
        <translation>Schieben/Passen</translation>
    </message>
    <message>
        <source>Chips</source>
        <comment>chips</comment>
        <translation>Chips</translation>
    </message>
    <message>
        <source>Choose</source>
        <comment>choose</comment>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Choose a profile photo</source>
        <comment>chooseProfilePhoto</comment>
        <translation>Profilfoto auswählen</translation>
    </message>
    <message>
        <source>Click "Get code" to receive a code</source>
        <comment>clickGetCode</comment>
        <translation>Klicken Sie auf „Code anfordern“, um einen Code zu erhalten</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>closeLabel</comment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Code</source>
        <comment>code</comment>
        <translation>Code</translation>
    </message>
    <message>
        <source>Code sent</source>
        <comment>codeSent</comment>
        <translation>Code gesendet</translation>
    </message>
    <message>
        <source>Confirm</source>
        <comment>confirm</comment>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <comment>confirmPassword</comment>
        <translation>Passwort bestätigen</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <comment>congratulations</comment>
        <translation>Herzlichen Glückwunsch!</translation>
    </message>
    <message>
        <source>Congratulations %1!</source>
        <comment>congratulationsUser</comment>
        <translation>Herzlichen Glückwunsch, %1!</translation>
    </message>
    <message>
        <source>Connected</source>
        <comment>connectionConnected</comment>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <comment>connectionConnecting</comment>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <comment>connectionFailed</comment>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <comment>connectionLoggingIn</comment>
        <translation>Anmeldung läuft...</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <comment>connectionNoInternet</comment>
        <translation>Keine Internetverbindung</translation>
    </message>
    <message>
        <source>Not connected</source>
        <comment>connectionNotConnected</comment>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <comment>connectionReconnecting</comment>
        <translation>Verbindung wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>Credit</source>
        <comment>credit</comment>
        <translation>Guthaben</translation>
    </message>
    <message>
        <source>The current password is wrong.</source>
        <comment>currentPasswordWrong</comment>
        <translation>Das aktuelle Passwort ist falsch.</translation>
    </message>
    <message>
        <source>Date</source>
        <comment>date</comment>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Replace Dealer</source>
        <comment>dealerReplace</comment>
        <translation>Dealer wechseln</translation>
    </message>
    <message>
        <source>Strip Dealer</source>
        <comment>dealerStrip</comment>
        <translation>Dealer ausziehen</translation>
    </message>
    <message>
        <source>Tip %1 To
%2 </source>
        <comment>dealerTipTo</comment>
        <translation>%1 Trinkgeld:
%2 </translation>
    </message>
    <message>
        <source>Deposit</source>
        <comment>deposit</comment>
        <translation>Einzahlen</translation>
    </message>
    <message>
        <source>Deposit amount</source>
        <comment>depositAmount</comment>
        <translation>Einzahlungsbetrag</translation>
    </message>
    <message>
        <source>The deposit amount is too small</source>
        <comment>depositAmountTooSmall</comment>
        <translation>Der Einzahlungsbetrag ist zu klein</translation>
    </message>
    <message>
        <source>Discard %1</source>
        <comment>discardCount</comment>
        <translation>%1 tauschen</translation>
    </message>
    <message>
        <source>Document approved</source>
        <comment>documentApproved</comment>
        <translation>Dokument bestätigt</translation>
    </message>
    <message>
        <source>No document sent</source>
        <comment>documentNone</comment>
        <translation>Kein Dokument gesendet</translation>
    </message>
    <message>
        <source>Document under review</source>
        <comment>documentPending</comment>
        <translation>Dokument wird geprüft</translation>
    </message>
    <message>
        <source>Document rejected</source>
        <comment>documentRejected</comment>
        <translation>Dokument abgelehnt</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <comment>disconnect</comment>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>You don't have any open tables</source>
        <comment>dontHaveAnyTables</comment>
        <translation>Sie haben keine offenen Tische</translation>
    </message>
    <message>
        <source>E-mail</source>
        <comment>email</comment>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>E-mail sent</source>
        <comment>emailSent</comment>
        <translation>E-Mail gesendet</translation>
    </message>
    <message>
        <source>Empty</source>
        <comment>empty</comment>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Enter a hand ID</source>
        <comment>enterAHandId</comment>
        <translation>Hand-ID eingeben</translation>
    </message>
    <message>
        <source>Enter amount</source>
        <comment>enterAmount</comment>
        <translation>Betrag eingeben</translation>
    </message>
    <message>
        <source>Enter a verification code</source>
        <comment>enterAVerificationCode</comment>
        <translation>Bestätigungscode eingeben</translation>
    </message>
    <message>
        <source>Entrants</source>
        <comment>entrants</comment>
        <translation>Teilnehmer</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>error</comment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Must choose an option first.</source>
        <comment>exclusionChooseOption</comment>
        <translation>Wählen Sie zuerst eine Option.</translation>
    </message>
    <message>
        <source>Please contact %1 if you want to end the exclusion early</source>
        <comment>exclusionContact</comment>
        <translation>Bitte wenden Sie sich an %1, wenn Sie den Ausschluss vorzeitig beenden möchten</translation>
    </message>
    <message>
        <source>You must enter your password to confirm your action.</source>
        <comment>exclusionEnterPassword</comment>
        <translation>Geben Sie Ihr Passwort ein, um Ihre Aktion zu bestätigen.</translation>
    </message>
    <message>
        <source>I want to exclude myself from playing for 1 month.</source>
        <comment>exclusionMonth</comment>
        <translation>Ich möchte mich für 1 Monat vom Spiel ausschließen.</translation>
    </message>
    <message>
        <source>our support</source>
        <comment>exclusionSupport</comment>
        <translation>unseren Kundendienst</translation>
    </message>
    <message>
        <source>I understand my action can only be reverted by an admin, before exclusion period expires.</source>
        <comment>exclusionUnderstand</comment>
        <translation>Ich verstehe, dass nur ein Administrator meine Aktion vor Ablauf der Ausschlussfrist rückgängig machen kann.</translation>
    </message>
    <message>
        <source>You must say that you understand the terms of exclusion.</source>
        <comment>exclusionUnderstandTerms</comment>
        <translation>Sie müssen bestätigen, dass Sie die Bedingungen des Ausschlusses verstehen.</translation>
    </message>
    <message>
        <source>I want to exclude myself from playing for 1 week.</source>
        <comment>exclusionWeek</comment>
        <translation>Ich möchte mich für 1 Woche vom Spiel ausschließen.</translation>
    </message>
    <message>
        <source>%1 is mandatory.</source>
        <comment>fieldMandatory</comment>
        <translation>%1 ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>First Prize:</source>
        <comment>firstPrize</comment>
        <translation>Erster Preis:</translation>
    </message>
    <message>
        <source>Fold</source>
        <comment>fold</comment>
        <translation>Passen</translation>
    </message>
    <message>
        <source>Folded</source>
        <comment>folded</comment>
        <translation>Gepasst</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <comment>forgotPassword</comment>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>Free</source>
        <comment>free</comment>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>Game</source>
        <comment>game</comment>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Game Break:</source>
        <comment>gameBreak</comment>
        <translation>Spielpause:</translation>
    </message>
    <message>
        <source>Currently</source>
        <comment>gameBreakNow</comment>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>Game settings</source>
        <comment>gameSettings</comment>
        <translation>Spieleinstellungen</translation>
    </message>
    <message>
        <source>Game starts in</source>
        <comment>gameStartsIn</comment>
        <translation>Spiel beginnt in</translation>
    </message>
    <message>
        <source>Get code</source>
        <comment>getCode</comment>
        <translation>Code anfordern</translation>
    </message>
    <message>
        <source>Go to lobby</source>
        <comment>goToLobby</comment>
        <translation>Zur Lobby</translation>
    </message>
    <message>
        <source>Government ID</source>
        <comment>governmentId</comment>
        <translation>Ausweis</translation>
    </message>
    <message>
        <source>GTD</source>
        <comment>gtd</comment>
        <translation>Garantiert</translation>
    </message>
    <message>
        <source>guaranteed</source>
        <comment>guaranteed</comment>
        <translation>garantiert</translation>
    </message>
    <message>
        <source>Hand history</source>
        <comment>handHistory</comment>
        <translation>Handverlauf</translation>
    </message>
    <message>
        <source>Hand ID
%1</source>
        <comment>handIDNumber</comment>
        <translation>Hand-ID
%1</translation>
    </message>
    <message>
        <source>There is no hand %1 of yours</source>
        <comment>handNotFound</comment>
        <translation>Sie haben keine Hand %1 gespielt</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>help</comment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>High</source>
        <comment>high</comment>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>History</source>
        <comment>history</comment>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>How it Works</source>
        <comment>howItWorks</comment>
        <translation>So funktioniert es</translation>
    </message>
    <message>
        <source>I'm back</source>
        <comment>imBack</comment>
        <translation>Bin zurück</translation>
    </message>
    <message>
        <source>Input code</source>
        <comment>inputCode</comment>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>Please input the code to be submitted.</source>
        <comment>inputCodeToSubmit</comment>
        <translation>Bitte geben Sie den Code ein, der gesendet werden soll.</translation>
    </message>
    <message>
        <source>Please input the deposit amount</source>
        <comment>inputDepositAmount</comment>
        <translation>Bitte geben Sie den Einzahlungsbetrag ein</translation>
    </message>
    <message>
        <source>Enter the amount to transfer</source>
        <comment>inputTransferAmount</comment>
        <translation>Überweisungsbetrag eingeben</translation>
    </message>
    <message>
        <source>Invalid e-mail format</source>
        <comment>invalidEmailFormat</comment>
        <translation>Ungültiges E-Mail-Format</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <comment>invalidPassword</comment>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>Join</source>
        <comment>join</comment>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Jump to table</source>
        <comment>jumpToTable</comment>
        <translation>Zum Tisch springen</translation>
    </message>
    <message>
        <source>Language</source>
        <comment>languageTitle</comment>
        <translation>Language</translation>
    </message>
    <message>
        <source>Late registration</source>
        <comment>lateRegistration</comment>
        <translation>Späte Anmeldung</translation>
    </message>
    <message>
        <source>Late registration ends in: %1</source>
        <comment>lateRegistrationEndsIn</comment>
        <translation>Späte Anmeldung endet in: %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <comment>leave</comment>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Leave seat</source>
        <comment>leaveSeat</comment>
        <translation>Platz verlassen</translation>
    </message>
    <message>
        <source>Do you want to leave the table?</source>
        <comment>leaveTable</comment>
        <translation>Möchten Sie den Tisch verlassen?</translation>
    </message>
    <message>
        <source>Levels</source>
        <comment>levelLength</comment>
        <translation>Level</translation>
    </message>
    <message>
        <source>Limit</source>
        <comment>limit</comment>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Loading...</source>
        <comment>loading</comment>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Lobby</source>
        <comment>lobby</comment>
        <translation>Lobby</translation>
    </message>
    <message>
        <source>Log in</source>
        <comment>login</comment>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Log out</source>
        <comment>logout</comment>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Low</source>
        <comment>low</comment>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Max</source>
        <comment>max</comment>
        <translation>Max</translation>
    </message>
    <message>
        <source>Max chips</source>
        <comment>maxChips</comment>
        <translation>Max. Chips</translation>
    </message>
    <message>
        <source>Min</source>
        <comment>min</comment>
        <translation>Min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>minutesShort</comment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Mix Table</source>
        <comment>mixTable</comment>
        <translation>Mischtisch</translation>
    </message>
    <message>
        <source>Mobile verification</source>
        <comment>mobileVerification</comment>
        <translation>Handy-Bestätigung</translation>
    </message>
    <message>
        <source>Muck cards</source>
        <comment>muckCard</comment>
        <translation>Karten verdecken</translation>
    </message>
    <message>
        <source>Must be logged in to view preferences.</source>
        <comment>mustBeLoggedInForPreferences</comment>
        <translation>Für die Einstellungen müssen Sie angemeldet sein.</translation>
    </message>
    <message>
        <source>Mute sound</source>
        <comment>muteSound</comment>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>My position</source>
        <comment>myPosition</comment>
        <translation>Meine Position</translation>
    </message>
    <message>
        <source>My Table</source>
        <comment>myTable</comment>
        <translation>Mein Tisch</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>name</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Never Rabbit Hunting</source>
        <comment>neverRabbitHunting</comment>
        <translation>Nie Rabbit Hunting</translation>
    </message>
    <message>
        <source>
</source>
        <comment>newLine</comment>
        <translation>
</translation>
    </message>
    <message>
        <source>New password</source>
        <comment>newPassword</comment>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Next Hand</source>
        <comment>nextHand</comment>
        <translation>Nächste Hand</translation>
    </message>
    <message>
        <source>Next Rank</source>
        <comment>nextRank</comment>
        <translation>Nächster Rang</translation>
    </message>
    <message>
        <source>No</source>
        <comment>no</comment>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No active tables</source>
        <comment>noactivetables</comment>
        <translation>Keine aktiven Tische</translation>
    </message>
    <message>
        <source>No hands played yet</source>
        <comment>noHandsYet</comment>
        <translation>Noch keine Hände gespielt</translation>
    </message>
    <message>
        <source>That's all for me</source>
        <comment>noMoreTips</comment>
        <translation>Das war's für mich</translation>
    </message>
    <message>
        <source>No player note.</source>
        <comment>noPlayerNote</comment>
        <translation>Keine Notiz zu diesem Spieler.</translation>
    </message>
    <message>
        <source>No rakeback available</source>
        <comment>noRakebackAvaliable</comment>
        <translation>Kein Rakeback verfügbar</translation>
    </message>
    <message>
        <source>No tables</source>
        <comment>noTables</comment>
        <translation>Keine Tische</translation>
    </message>
    <message>
        <source>No table selected</source>
        <comment>noTableSelected</comment>
        <translation>Kein Tisch ausgewählt</translation>
    </message>
    <message>
        <source>Not enough funds</source>
        <comment>notEnoughFunds</comment>
        <translation>Nicht genug Guthaben</translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>notAvailable</comment>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>No, thanks</source>
        <comment>noThanks</comment>
        <translation>Nein, danke</translation>
    </message>
    <message>
        <source>Not started</source>
        <comment>notStarted</comment>
        <translation>Nicht gestartet</translation>
    </message>
    <message>
        <source>Number of tickets</source>
        <comment>numberOfTickets</comment>
        <translation>Anzahl Tickets</translation>
    </message>
    <message>
        <source>Would you like an add-on?</source>
        <comment>offerAddon</comment>
        <translation>Möchten Sie ein Add-on?</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>ok</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>1x Rebuy</source>
        <comment>oneXRebuy</comment>
        <translation>1x Rebuy</translation>
    </message>
    <message>
        <source>Only numbers are valid</source>
        <comment>onlyNumbersAreValid</comment>
        <translation>Nur Zahlen sind gültig</translation>
    </message>
    <message>
        <source>On tables</source>
        <comment>onTables</comment>
        <translation>An Tischen</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>openButton</comment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open lobby</source>
        <comment>openLobby</comment>
        <translation>Lobby öffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>openStatus</comment>
        <translation>Offen</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <comment>optionalMark</comment>
        <translation>(optional)</translation>
    </message>
    <message>
        <source>OR</source>
        <comment>or</comment>
        <translation>ODER</translation>
    </message>
    <message>
        <source>Password</source>
        <comment>password</comment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password not remembered</source>
        <comment>passwordNotRemembered</comment>
        <translation>Passwort nicht gespeichert</translation>
    </message>
    <message>
        <source>The desktop's keyring did not keep your password: type it again at your next login.</source>
        <comment>passwordNotRememberedText</comment>
        <translation>Der Schlüsselbund des Desktops hat Ihr Passwort nicht gespeichert: Geben Sie es bei der nächsten Anmeldung erneut ein.</translation>
    </message>
    <message>
        <source>Password too short.</source>
        <comment>passwordTooShort</comment>
        <translation>Passwort zu kurz.</translation>
    </message>
    <message>
        <source>The new passwords do not match.</source>
        <comment>passwordsDoNotMatch</comment>
        <translation>Die neuen Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <source>Pause</source>
        <comment>pause</comment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Verification pending</source>
        <comment>phonePending</comment>
        <translation>Bestätigung ausstehend</translation>
    </message>
    <message>
        <source>Not verified</source>
        <comment>phoneUnverified</comment>
        <translation>Nicht bestätigt</translation>
    </message>
    <message>
        <source>Phone verified</source>
        <comment>phoneVerified</comment>
        <translation>Telefon bestätigt</translation>
    </message>
    <message>
        <source>Pick an image first.</source>
        <comment>pickImageFirst</comment>
        <translation>Wähle zuerst ein Bild.</translation>
    </message>
    <message>
        <source>Play</source>
        <comment>play</comment>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Player name</source>
        <comment>playerName</comment>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>Player note</source>
        <comment>playerNote</comment>
        <translation>Spielernotiz</translation>
    </message>
    <message>
        <source>Write a note about this player</source>
        <comment>playerNoteDetail</comment>
        <translation>Schreibe eine Notiz zu diesem Spieler</translation>
    </message>
    <message>
        <source>Players</source>
        <comment>players</comment>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Players and prizes</source>
        <comment>playersAndPrizes</comment>
        <translation>Spieler und Preise</translation>
    </message>
    <message>
        <source>Players online</source>
        <comment>playersOnline</comment>
        <translation>Spieler online</translation>
    </message>
    <message>
        <source>Players still in:</source>
        <comment>playersStillIn</comment>
        <translation>Noch im Spiel:</translation>
    </message>
    <message>
        <source>Transfer money to a player</source>
        <comment>playerTransferMoney</comment>
        <translation>Geld an einen Spieler senden</translation>
    </message>
    <message>
        <source>Please enter your e-mail below</source>
        <comment>pleaseEnterYourEmailBellow</comment>
        <translation>Bitte geben Sie unten Ihre E-Mail ein</translation>
    </message>
    <message>
        <source>Please enter the withdrawal amount</source>
        <comment>pleaseInputWithdrawalAmount</comment>
        <translation>Bitte geben Sie den Auszahlungsbetrag ein</translation>
    </message>
    <message>
        <source>Points</source>
        <comment>points</comment>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Possible image formats: PNG, JPG</source>
        <comment>possibleImageFormats</comment>
        <translation>Mögliche Bildformate: PNG, JPG</translation>
    </message>
    <message>
        <source>Post
Big Blind</source>
        <comment>postBigBlind</comment>
        <translation>Big Blind
setzen</translation>
    </message>
    <message>
        <source>Pot</source>
        <comment>pot</comment>
        <translation>Pot</translation>
    </message>
    <message>
        <source>Preferences</source>
        <comment>preferences</comment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Preview</source>
        <comment>preview</comment>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Previous
%1</source>
        <comment>previousHandNumber</comment>
        <translation>Vorherige
%1</translation>
    </message>
    <message>
        <source>Must enter password to enter a private table</source>
        <comment>privateTablePasswordNeeded</comment>
        <translation>Für einen privaten Tisch ist ein Passwort nötig</translation>
    </message>
    <message>
        <source>Private tables</source>
        <comment>privateTables</comment>
        <translation>Private Tische</translation>
    </message>
    <message>
        <source>Private tournament: its password is asked in its lobby (Open lobby), where you register.</source>
        <comment>privateTournamentRegisterInLobby</comment>
        <translation>Privates Turnier: Passwort und Registrierung in seiner Lobby („Lobby öffnen“).</translation>
    </message>
    <message>
        <source>Private tournament: its password is asked in its lobby (Open lobby), where you unregister.</source>
        <comment>privateTournamentUnregisterInLobby</comment>
        <translation>Privates Turnier: Passwort und Abmeldung in seiner Lobby („Lobby öffnen“).</translation>
    </message>
    <message>
        <source>Prize up to %1 times the buy-in</source>
        <comment>prizeMultiplier</comment>
        <translation>Preis bis zum %1-fachen des Buy-ins</translation>
    </message>
    <message>
        <source>Prize pool</source>
        <comment>prizePool</comment>
        <translation>Preisgeld</translation>
    </message>
    <message>
        <source>Profile settings</source>
        <comment>profileSettings</comment>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Promo code</source>
        <comment>promoCode</comment>
        <translation>Aktionscode</translation>
    </message>
    <message>
        <source>Quit</source>
        <comment>quit</comment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>R2T: Off</source>
        <comment>r2tOff</comment>
        <translation>R2T: Aus</translation>
    </message>
    <message>
        <source>R2T: On</source>
        <comment>r2tOn</comment>
        <translation>R2T: An</translation>
    </message>
    <message>
        <source>Rabbit hunting</source>
        <comment>rabbitHunting</comment>
        <translation>Rabbit Hunting</translation>
    </message>
    <message>
        <source>Rabbit hunting requested by %1</source>
        <comment>rabbitHuntingRequestedBy</comment>
        <translation>Rabbit Hunting verlangt von %1</translation>
    </message>
    <message>
        <source>Raise</source>
        <comment>raise</comment>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Rakeback available!</source>
        <comment>rakebackAvailable</comment>
        <translation>Rakeback verfügbar!</translation>
    </message>
    <message>
        <source>Rakeback Earned</source>
        <comment>rakebackEarned</comment>
        <translation>Verdientes Rakeback</translation>
    </message>
    <message>
        <source>Rakeback Level</source>
        <comment>rakebackLevel</comment>
        <translation>Rakeback-Stufe</translation>
    </message>
    <message>
        <source>Rakeback Progress</source>
        <comment>rakebackProgress</comment>
        <translation>Rakeback-Fortschritt</translation>
    </message>
    <message>
        <source>RAKEBACK</source>
        <comment>rakebackTitle</comment>
        <translation>RAKEBACK</translation>
    </message>
    <message>
        <source>Rake Paid</source>
        <comment>rakePaid</comment>
        <translation>Bezahlter Rake</translation>
    </message>
    <message>
        <source>Rake required
to keep rank</source>
        <comment>rakeRequiredToKeepRank</comment>
        <translation>Nötiger Rake
für den Rang</translation>
    </message>
    <message>
        <source>Rank</source>
        <comment>rank</comment>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Rebuy</source>
        <comment>rebuy</comment>
        <translation>Rebuy</translation>
    </message>
    <message>
        <source>Would you like to rebuy for #value?</source>
        <comment>rebuyQuestion</comment>
        <translation>Möchten Sie für #value nachkaufen?</translation>
    </message>
    <message>
        <source>Re-entries</source>
        <comment>reEntries</comment>
        <translation>Re-Entries</translation>
    </message>
    <message>
        <source>Re-entry</source>
        <comment>reEntry</comment>
        <translation>Re-Entry</translation>
    </message>
    <message>
        <source>Register</source>
        <comment>register</comment>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Registered</source>
        <comment>registered</comment>
        <translation>Registriert</translation>
    </message>
    <message>
        <source>Register for the tournament</source>
        <comment>registerForTournament</comment>
        <translation>Für das Turnier registrieren</translation>
    </message>
    <message>
        <source>%1 will be taken from your balance (%2 available).</source>
        <comment>registerWithMoney</comment>
        <translation>%1 werden von Ihrem Guthaben abgebucht (%2 verfügbar).</translation>
    </message>
    <message>
        <source>One %1 ticket will be used for your entry.</source>
        <comment>registerWithTicket</comment>
        <translation>Für Ihre Teilnahme wird ein Ticket „%1“ eingelöst.</translation>
    </message>
    <message>
        <source>Registration Begins in: %1</source>
        <comment>registrationBeginsIn</comment>
        <translation>Anmeldung beginnt in: %1</translation>
    </message>
    <message>
        <source>Closed</source>
        <comment>registrationClosed</comment>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Registration opens</source>
        <comment>registrationOpens</comment>
        <translation>Anmeldung öffnet</translation>
    </message>
    <message>
        <source>Registration successfull. Please verify your email, and then log in!</source>
        <comment>registrationVerifyEmail</comment>
        <translation>Registrierung erfolgreich. Bitte bestätigen Sie Ihre E-Mail-Adresse und melden Sie sich dann an!</translation>
    </message>
    <message>
        <source>Remember password</source>
        <comment>rememberPassword</comment>
        <translation>Passwort merken</translation>
    </message>
    <message>
        <source>Replayer</source>
        <comment>replayer</comment>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Resize
windows</source>
        <comment>resize</comment>
        <translation>Fenster
anordnen</translation>
    </message>
    <message>
        <source>Cash games</source>
        <comment>ringGames</comment>
        <translation>Cash Games</translation>
    </message>
    <message>
        <source>Cash players</source>
        <comment>ringPlayers</comment>
        <translation>Cash-Spieler</translation>
    </message>
    <message>
        <source>Rotation every %1 hand(s)</source>
        <comment>rotationEvery</comment>
        <translation>Wechsel alle %1 Hände</translation>
    </message>
    <message>
        <source>Run it twice</source>
        <comment>runTwice</comment>
        <translation>Zweimal ausspielen</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>save</comment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <comment>scheduler</comment>
        <translation>Geplant</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>search</comment>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Self-exclusion</source>
        <comment>selfExclusion</comment>
        <translation>Selbstausschluss</translation>
    </message>
    <message>
        <source>Send</source>
        <comment>send</comment>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Straddle</source>
        <comment>setStraddle</comment>
        <translation>Straddle</translation>
    </message>
    <message>
        <source>Settings</source>
        <comment>settings</comment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show cards</source>
        <comment>showCards</comment>
        <translation>Karten zeigen</translation>
    </message>
    <message>
        <source>Show empty seats</source>
        <comment>showEmptySeat</comment>
        <translation>Leere Plätze zeigen</translation>
    </message>
    <message>
        <source>Winning animation</source>
        <comment>showingAnimation</comment>
        <translation>Gewinnanimation</translation>
    </message>
    <message>
        <source>Show lobby</source>
        <comment>showLobby</comment>
        <translation>Lobby zeigen</translation>
    </message>
    <message>
        <source>Sit &amp; Go</source>
        <comment>sitNGo</comment>
        <translation>Sit &amp; Go</translation>
    </message>
    <message>
        <source>Sit
out</source>
        <comment>sitout</comment>
        <translation>Aus-
setzen</translation>
    </message>
    <message>
        <source>Table themes</source>
        <comment>skinSettings</comment>
        <translation>Tischdesigns</translation>
    </message>
    <message>
        <source>Skip</source>
        <comment>skip</comment>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Speed</source>
        <comment>speed</comment>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Vazi&amp;Za</source>
        <comment>spinNGo</comment>
        <translation>Vazi&amp;Za</translation>
    </message>
    <message>
        <source>Stakes</source>
        <comment>stakes</comment>
        <translation>Einsätze</translation>
    </message>
    <message>
        <source>Stand Pat</source>
        <comment>standPat</comment>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>start</comment>
        <translation>Start</translation>
    </message>
    <message>
        <source>Starting chips</source>
        <comment>startingChips</comment>
        <translation>Startchips</translation>
    </message>
    <message>
        <source>Starts after</source>
        <comment>startsAfter</comment>
        <translation>Beginnt in</translation>
    </message>
    <message>
        <source>Starts</source>
        <comment>startsAt</comment>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Starts in</source>
        <comment>startsIn</comment>
        <translation>Beginnt in</translation>
    </message>
    <message>
        <source>When full</source>
        <comment>startsWhenFull</comment>
        <translation>Wenn voll</translation>
    </message>
    <message>
        <source>Starts when full</source>
        <comment>startsWhenFullStatus</comment>
        <translation>Beginnt, wenn voll</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>status</comment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Back</source>
        <comment>stepBack</comment>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>stop</comment>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Structure</source>
        <comment>structure</comment>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Submit</source>
        <comment>submit</comment>
        <translation>Absenden</translation>
    </message>
    <message>
        <source>Success</source>
        <comment>success</comment>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Public chat room</source>
        <comment>supportLinkChatRoom</comment>
        <translation>Öffentlicher Chatraum</translation>
    </message>
    <message>
        <source>General information</source>
        <comment>supportLinkGeneralInfo</comment>
        <translation>Allgemeine Informationen</translation>
    </message>
    <message>
        <source>Learn everything</source>
        <comment>supportLinkLearn</comment>
        <translation>Alles Wissenswerte</translation>
    </message>
    <message>
        <source>Support</source>
        <comment>supportLinkSupport</comment>
        <translation>Support</translation>
    </message>
    <message>
        <source>Points redeemed successfully</source>
        <comment>successfullyRedemPoints</comment>
        <translation>Punkte erfolgreich eingelöst</translation>
    </message>
    <message>
        <source>Please enter table password</source>
        <comment>tablePasswordPrompt</comment>
        <translation>Bitte das Tischpasswort eingeben</translation>
    </message>
    <message>
        <source>Wrong password. Try again.</source>
        <comment>tablePasswordWrong</comment>
        <translation>Falsches Passwort. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>Take a seat</source>
        <comment>takeASeat</comment>
        <translation>Platz nehmen</translation>
    </message>
    <message>
        <source>By logging in you accept our %1.</source>
        <comment>termsAcceptedByLogin</comment>
        <translation>Mit der Anmeldung akzeptieren Sie unsere %1.</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <comment>termsAndConditions</comment>
        <translation>Allgemeinen Geschäftsbedingungen</translation>
    </message>
    <message>
        <source>Configuration</source>
        <comment>themeConfiguration</comment>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Custom Theme</source>
        <comment>themeCustom</comment>
        <translation>Eigenes Design</translation>
    </message>
    <message>
        <source>Ticket accepted</source>
        <comment>ticketAccepted</comment>
        <translation>Ticket gültig</translation>
    </message>
    <message>
        <source>Ticket</source>
        <comment>ticketName</comment>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>Tickets</source>
        <comment>tickets</comment>
        <translation>Tickets</translation>
    </message>
    <message>
        <source>Tournament</source>
        <comment>tournament</comment>
        <translation>Turnier</translation>
    </message>
    <message>
        <source>Tournament begins in: %1</source>
        <comment>tournamentBeginsIn</comment>
        <translation>Turnier beginnt in: %1</translation>
    </message>
    <message>
        <source>Tournament break</source>
        <comment>tournamentBreak</comment>
        <translation>Turnierpause</translation>
    </message>
    <message>
        <source>Tournament ended.</source>
        <comment>tournamentEnded</comment>
        <translation>Turnier beendet.</translation>
    </message>
    <message>
        <source>Tournament finished</source>
        <comment>tournamentFinished</comment>
        <translation>Turnier beendet</translation>
    </message>
    <message>
        <source>Tournament info</source>
        <comment>tournamentInfo</comment>
        <translation>Turnierinfo</translation>
    </message>
    <message>
        <source>Tournament password</source>
        <comment>tournamentPassword</comment>
        <translation>Turnierpasswort</translation>
    </message>
    <message>
        <source>Enter tournament password</source>
        <comment>tournamentPasswordPrompt</comment>
        <translation>Turnierpasswort eingeben</translation>
    </message>
    <message>
        <source>Wrong password. Try again.</source>
        <comment>tournamentPasswordWrong</comment>
        <translation>Falsches Passwort. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>Finished</source>
        <comment>tournamentStateFinished</comment>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Running, late registration</source>
        <comment>tournamentStateLate</comment>
        <translation>Läuft, späte Anmeldung</translation>
    </message>
    <message>
        <source>Registration not open</source>
        <comment>tournamentStateNotOpen</comment>
        <translation>Anmeldung noch nicht offen</translation>
    </message>
    <message>
        <source>Registering</source>
        <comment>tournamentStateRegistering</comment>
        <translation>Anmeldung offen</translation>
    </message>
    <message>
        <source>Running</source>
        <comment>tournamentStateRunning</comment>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>You are out of the tournament.</source>
        <comment>tournamentYouAreOut</comment>
        <translation>Sie sind aus dem Turnier ausgeschieden.</translation>
    </message>
    <message>
        <source>Your place: %1</source>
        <comment>tournamentYourPlace</comment>
        <translation>Ihr Platz: %1</translation>
    </message>
    <message>
        <source>Your prize: %1</source>
        <comment>tournamentYourPrize</comment>
        <translation>Ihr Preis: %1</translation>
    </message>
    <message>
        <source>Balance adjustment</source>
        <comment>transactionAdjustment</comment>
        <translation>Saldokorrektur</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <comment>transactionBankroll</comment>
        <translation>Bankroll</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>transactionCancelled</comment>
        <translation>Storniert</translation>
    </message>
    <message>
        <source>Completed</source>
        <comment>transactionCompleted</comment>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Back from a table</source>
        <comment>transactionFromTable</comment>
        <translation>Vom Tisch zurück</translation>
    </message>
    <message>
        <source>Gift</source>
        <comment>transactionGift</comment>
        <translation>Geschenk</translation>
    </message>
    <message>
        <source>Opening balance</source>
        <comment>transactionOpening</comment>
        <translation>Anfangsguthaben</translation>
    </message>
    <message>
        <source>Pending</source>
        <comment>transactionPending</comment>
        <translation>Ausstehend</translation>
    </message>
    <message>
        <source>Rakeback</source>
        <comment>transactionRakeback</comment>
        <translation>Rakeback</translation>
    </message>
    <message>
        <source>Buy-in at a table</source>
        <comment>transactionToTable</comment>
        <translation>Buy-in am Tisch</translation>
    </message>
    <message>
        <source>Tournament buy-in</source>
        <comment>transactionTournamentBuyIn</comment>
        <translation>Turnier-Buy-in</translation>
    </message>
    <message>
        <source>Tournament called off</source>
        <comment>transactionTournamentCalledOff</comment>
        <translation>Turnier abgebrochen</translation>
    </message>
    <message>
        <source>Tournament fee</source>
        <comment>transactionTournamentFee</comment>
        <translation>Turniergebühr</translation>
    </message>
    <message>
        <source>Tournament prize</source>
        <comment>transactionTournamentPrize</comment>
        <translation>Turnierpreis</translation>
    </message>
    <message>
        <source>Tournament rebuy</source>
        <comment>transactionTournamentRebuy</comment>
        <translation>Turnier-Rebuy</translation>
    </message>
    <message>
        <source>Tournament refund</source>
        <comment>transactionTournamentRefund</comment>
        <translation>Turnier-Erstattung</translation>
    </message>
    <message>
        <source>Withdrawal</source>
        <comment>transactionWithdrawal</comment>
        <translation>Auszahlung</translation>
    </message>
    <message>
        <source>Withdrawal cancelled</source>
        <comment>transactionWithdrawalCancelled</comment>
        <translation>Auszahlung storniert</translation>
    </message>
    <message>
        <source>Transfer</source>
        <comment>transfer</comment>
        <translation>Überweisen</translation>
    </message>
    <message>
        <source>From %1</source>
        <comment>transferFrom</comment>
        <translation>Von %1</translation>
    </message>
    <message>
        <source>To %1</source>
        <comment>transferTo</comment>
        <translation>An %1</translation>
    </message>
    <message>
        <source>2x Rebuy</source>
        <comment>twoXRebuy</comment>
        <translation>2x Rebuy</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>type</comment>
        <translation>Art</translation>
    </message>
    <message>
        <source>Type here...</source>
        <comment>typeHere</comment>
        <translation>Hier tippen...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>unknownPlayer</comment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Unlock</source>
        <comment>unlock</comment>
        <translation>Freischalten</translation>
    </message>
    <message>
        <source>Unregister</source>
        <comment>unregister</comment>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>upload</comment>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Upload avatar</source>
        <comment>uploadAvatar</comment>
        <translation>Avatar hochladen</translation>
    </message>
    <message>
        <source>Upload a photo of your ID</source>
        <comment>uploadIdPhoto</comment>
        <translation>Foto des Ausweises hochladen</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <comment>uploading</comment>
        <translation>Wird hochgeladen...</translation>
    </message>
    <message>
        <source>User name</source>
        <comment>userName</comment>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Value</source>
        <comment>value</comment>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Values shown in realtime for this month</source>
        <comment>valuesShownInRealtime</comment>
        <translation>Werte dieses Monats in Echtzeit</translation>
    </message>
    <message>
        <source>Vazi&amp;Za</source>
        <comment>vaziZa</comment>
        <translation>Vazi&amp;Za</translation>
    </message>
    <message>
        <source>Verification</source>
        <comment>verification</comment>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Wait</source>
        <comment>wait</comment>
        <translation>Warten</translation>
    </message>
    <message>
        <source>Waiting list</source>
        <comment>waitingList</comment>
        <translation>Warteliste</translation>
    </message>
    <message>
        <source>Do you really want to fold?</source>
        <comment>wantToFold</comment>
        <translation>Wollen Sie wirklich passen?</translation>
    </message>
    <message>
        <source>Do you want to log out?</source>
        <comment>wantToLogout</comment>
        <translation>Möchten Sie sich abmelden?</translation>
    </message>
    <message>
        <source>Warn when folding</source>
        <comment>warnWhenFolding</comment>
        <translation>Beim Passen warnen</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <comment>withdraw</comment>
        <translation>Auszahlen</translation>
    </message>
    <message>
        <source>Your withdrawal is pending.</source>
        <comment>withdrawalPending</comment>
        <translation>Ihre Auszahlung ist in Bearbeitung.</translation>
    </message>
    <message>
        <source>Write</source>
        <comment>write</comment>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Wrong user name or password</source>
        <comment>wrongPassword</comment>
        <translation>Falscher Benutzername oder falsches Passwort</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>yes</comment>
        <translation>Ja</translation>
    </message>
    <message>
        <source>You don't have any bonuses</source>
        <comment>youDontHaveAnyBonuses</comment>
        <translation>Sie haben keine Boni</translation>
    </message>
    <message>
        <source>You have no tickets</source>
        <comment>youHaveNoTickets</comment>
        <translation>Sie haben keine Tickets</translation>
    </message>
    <message>
        <source>Your Current Rank</source>
        <comment>yourCurrentRank</comment>
        <translation>Ihr aktueller Rang</translation>
    </message>
</context>
</TS>
