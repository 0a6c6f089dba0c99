# A test that only reports why the real tests are missing: cmake -DMESSAGE=... -P this file
message(FATAL_ERROR "${MESSAGE}")
