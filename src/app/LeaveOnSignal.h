#pragma once

class QObject;

// Makes SIGTERM, SIGINT and SIGHUP (session logout or system shutdown, Ctrl+C, a
// closed terminal) end the program the orderly way instead of leaving it running on a
// connection the client library shut down: no more message boxes (nobody is there to
// answer them), the connection closed, so every transaction rolls back and every
// dataset drops its unsaved edit (nothing is half-written), then every event loop,
// modal ones included, ends and main() tears down as on a normal exit. The exit
// status is 128 plus the signal's number. Lives as a child of `parent`.
void leaveOnTerminationSignals(QObject *parent);
