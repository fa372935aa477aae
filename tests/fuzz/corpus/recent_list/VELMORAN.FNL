/home/j.smith/decks/ROOM.DCK
/tmp/a b/HOUSE.PNR
C:\DECKS\OLD.DCK
