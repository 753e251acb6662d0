-- wrk script: each thread walks its own slice of the distinct vote requests listed by seed_bench.
local counter = 0
local slice_start, slice_len = 1, 0
local app_token = os.getenv("BENCH_APP_TOKEN") or "bench-token"

function setup(thread)
  thread:set("thread_index", setup_index or 0)
  setup_index = (setup_index or 0) + 1
end

function init(args)
  votes = {}
  for line in io.lines(os.getenv("BENCH_VOTES_FILE")) do
    local path, token = line:match("^(%S+) (%S+)$")
    votes[#votes + 1] = {path, token}
  end
  local threads = tonumber(os.getenv("BENCH_THREADS") or "1")
  slice_len = math.floor(#votes / threads)
  slice_start = (thread_index or 0) * slice_len + 1
end

function request()
  local entry = votes[slice_start + (counter % slice_len)]
  counter = counter + 1
  return wrk.format("POST", entry[1], {["Corvane-Token"] = app_token, ["Social-Token"] = entry[2],
                                       ["Content-Length"] = "0"}, nil)
end
