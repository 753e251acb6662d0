-- wrk script: each thread sends the distinct vote requests of its own file, written by seed_bench
-- (file BENCH_VOTES_BASE + the thread's index, so each round of the bench sends new votes).
local counter = 0
local app_token = os.getenv("BENCH_APP_TOKEN") or "bench-token"

function setup(thread)
  thread:set("thread_index", setup_index or 0)
  setup_index = (setup_index or 0) + 1
end

function init(args)
  votes = {}
  local base = tonumber(os.getenv("BENCH_VOTES_BASE") or "0")
  for line in io.lines(os.getenv("BENCH_VOTES_FILE") .. "." .. tostring(base + (thread_index or 0))) do
    local path, token = line:match("^(%S+) (%S+)$")
    votes[#votes + 1] = {path, token}
  end
end

function request()
  local entry = votes[(counter % #votes) + 1]
  counter = counter + 1
  return wrk.format("POST", entry[1], {["Corvane-Token"] = app_token, ["Social-Token"] = entry[2],
                                       ["Content-Length"] = "0"}, nil)
end
