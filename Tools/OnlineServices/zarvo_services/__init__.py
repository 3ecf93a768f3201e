"""The game's online services for play on this machine: every server the client talks to, on
loopback only, with their state in one SQLite database in the player's home folder.

heat2     the tagged binary record codec of the online services
fire      their frames, the record helpers replies are built from and the SSL 3.0 listener
store     the SQLite database: accounts, personas, device log-ins, sessions, game reports
social    friends, friend recommendations and head-to-head challenges, in the same database
corva     the online services themselves: redirector and main server, answered from the store
ferroby   the web components' HTTP server
certs     the authority and the servers' certificates, made on first use
launch    starts everything, writes the game's configuration, runs the game and stops them
"""
