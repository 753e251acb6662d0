-- wrk script: the recent-levels page the game asks for, with the app token.
local app_token = os.getenv("BENCH_APP_TOKEN") or "bench-token"
wrk.headers["Corvane-Token"] = app_token
