// A file directly in the core, in no room.
