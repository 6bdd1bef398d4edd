# The properties that keep the CI workflow safe and a failed run readable, read from the workflow as data (yq's
# JSON of it), so that neither its layout, quoting, comments nor key order can hide or fake one. Each is one query
# over every job it concerns, and prints "PROPERTY: what is wrong" for each place that lacks it. scripts/lint runs
# it (jq -r -f) with $text, the workflow's text (for the one comment read from it), and $presets, CMakePresets.json.

# An expression as GitHub reads it: "${{ X }}" and "X" alike, blanks at the ends and doubled blanks ignored.
def expr:
  if type == "string" then
    sub("^\\s*\\$\\{\\{\\s*"; "") | sub("\\s*\\}\\}\\s*$"; "") | gsub("\\s+"; " ")
  else tojson end;
# A job's steps, its name beside each: {job, step}.
def steps: .jobs | to_entries[] | .key as $job | (.value.steps // [])[] | {job: $job, step: .};
def steps_of($job): (.jobs[$job].steps // [])[];
def uses: (.uses // "") | tostring;
def runs: (.run // "") | tostring;
def uploads: select(uses | startswith("actions/upload-artifact@"));
# A value that is "true" in any of its spellings, expressions included.
def truthy: . == true or (type == "string" and (expr | ascii_downcase) == "true");
def as_list: if type == "array" then . else [.] end;
def is_windows: (."runs-on" | tostring | test("windows")) or
  ((.strategy.matrix.image // [] | as_list) | any(tostring | test("windows")));
# WHY, unless OK holds of the input; some: unless the input, a list, has an entry.
def holds(ok; why): if ok then empty else why end;
def some(why): holds(length > 0; why);

# The first release of each action that runs on Node.js 24 (runs.using: node24), as the hosted runners drop
# Node.js 20. The newest release cannot be known here: the workflow pins major tags, which move with it.
def node24_firsts: {"actions/checkout": "5.0.0", "actions/upload-artifact": "6.0.0",
  "actions/download-artifact": "7.0.0", "msys2/setup-msys2": "2.31.0", "actions/attest-build-provenance": "4.0.0"};
def release: split(".") | map(tonumber);

# Each action is pinned at or above its first Node.js 24 release: to a major tag (vN), a release (vN.N.N) or a
# full commit SHA with its release in a comment (@SHA # vN.N.N), the one thing read from the text.
def pins:
  [.jobs[] | (.uses // empty), ((.steps // [])[] | .uses // empty) | tostring] | unique[]
  | . as $uses | split("@") as [$action] | (.[($action | length) + 1:]) as $ref | node24_firsts[$action] as $first
  # The release pinned, as far as the pin says it: a major tag says only the major.
  | (if $ref | test("^[0-9a-f]{40}$") then
      [$text | split("\n")[] | select(contains($ref))
        | capture("@[0-9a-f]{40}[\"' ]*#\\s*v(?<v>[0-9]+\\.[0-9]+\\.[0-9]+)\\s*$") | .v][0]
      // "a commit pin without its release in a comment (# vN.N.N)"
    elif $ref | test("^v[0-9]+(\\.[0-9]+\\.[0-9]+)?$") then $ref[1:]
    else "neither a major tag (vN), a release tag (vN.N.N) nor a full commit SHA" end) as $pinned
  | if $first == null then "pins: \($uses): an action not known to run on Node.js 24 (node24_firsts)"
    elif $pinned | test("^[0-9.]+$") | not then "pins: \($uses): \($pinned)"
    elif ($pinned | release) < ($first | release)[:$pinned | release | length] then
      "pins: \($uses): older than v\($first), the first that runs on Node.js 24"
    else empty end;

# The workflow's default is read-only: contents: read, and nothing else.
def default_permissions:
  holds(.permissions == {"contents": "read"}; "default-permissions: the workflow's default permissions are "
    + "\(.permissions | tojson), not {\"contents\":\"read\"}");

# No job but publish holds a write permission, in any form.
def write_permissions:
  .jobs | to_entries[] | select(.key != "publish")
  | select(.value.permissions != null)
  | .value.permissions as $p
  | select(($p | type) == "string" and ($p | test("write")) or
      (($p | type) == "object" and ($p | to_entries | any(.value == "write"))))
  | "write-permissions: the job \(.key) may write (\($p | tojson)); only publish may";

# publish has exactly what attesting and publishing need.
def publish_permissions:
  holds(.jobs.publish.permissions == {"contents": "write", "id-token": "write", "attestations": "write"};
    "publish-permissions: publish's permissions are \(.jobs.publish.permissions | tojson), "
    + "not contents, id-token and attestations: write");

# A release is published from a tag alone, and only when the tag is the project's version.
def publish_on_tags:
  holds((.jobs.publish.if | expr) == "github.ref_type == 'tag'";
    "publish-on-tags: publish runs on \(.jobs.publish.if | tojson), not on tags alone");
def publish_checks_tag:
  [steps_of("publish") | runs | select(test("scripts/version") and test("exit 1"))]
  | some("publish-checks-tag: publish does not check that the tag is the project's version");

# publish waits for every job that tests (every other job), so that only what passed is published.
def publish_needs_tests:
  (.jobs.publish.needs // [] | as_list) as $needs
  | .jobs | keys[] | select(. != "publish") | select(. as $job | $needs | index($job) | not)
  | "publish-needs-tests: publish does not wait for the job \(.)";

# Only Debian's next release (a matrix entry with next: true on debian:testing) may fail without failing the run:
# no other job or step continues on error, whatever the spelling.
def continue_on_error:
  (.jobs | to_entries[]
    | select(.value."continue-on-error" != null and .value."continue-on-error" != false)
    | . as $job
    | if ($job.value."continue-on-error" | expr) == "matrix.next == true" then
        ($job.value.strategy.matrix // {}) as $matrix
        | if $matrix.next != null then
            "continue-on-error: the job \($job.key) sets next for every entry of its matrix"
          else
            ($matrix.include // [])[] | select(.next | truthy) | select(.image != "debian:testing")
            | "continue-on-error: the job \($job.key) may fail on \(.image | tojson), which is not Debian's next release"
          end
      else "continue-on-error: the job \($job.key) may fail (\($job.value."continue-on-error" | tojson))" end),
  (steps | select(.step."continue-on-error" != null and .step."continue-on-error" != false)
    | "continue-on-error: a step of \(.job) may fail (\(.step.name // .step.uses // "unnamed"))");

# A Debian container has no locale of its own: every job's container sets LANG C.UTF-8.
def container_locale:
  .jobs | to_entries[] | select(.value.container != null)
  | select(.value.container.env.LANG != "C.UTF-8")
  | "container-locale: the container of \(.key) does not set LANG: C.UTF-8";

# A reg add that fails in the middle of a cmd step would be followed by the next one as if nothing happened.
def reg_add:
  steps | .job as $job | .step | runs | split("\n")[]
  | select(test("^\\s*reg(\\.exe)?\\s+add\\b"; "i")) | select(test("\\|\\|\\s*exit\\s+/b\\s+1\\s*$"; "i") | not)
  | "reg-add: a reg add of \($job) goes on after a failure: \(.)";

# A re-run must not fail on an artifact name that already exists.
def upload_overwrite:
  steps | select(.step | uploads)
  | select(.step.with.overwrite | truthy | not)
  | "upload-overwrite: an upload of \(.job) does not overwrite on a re-run (\(.step.name // .step.with.name))";

# Each entry of a job's matrix names its artifacts apart: overwriting (above), one entry's would replace another's.
# The entries are the include list's, or else every combination of the matrix's lists.
def upload_apart:
  .jobs | to_entries[] | .key as $job | (.value.strategy.matrix // null) as $matrix | select($matrix != null)
  | (if $matrix.include then $matrix.include
     else [$matrix | del(.exclude) | to_entries | map(.key as $key | .value | as_list | map({($key): .}))
       | combinations | add] end) as $entries
  | (.value.steps // [])[] | uploads | .with.name | tostring as $name
  | [$name | scan("\\$\\{\\{\\s*matrix\\.([A-Za-z0-9_-]+)\\s*\\}\\}") | .[0]] as $keys
  | select([$entries[] | [.[$keys[]]]] | (unique | length) < length)
  | "upload-apart: the artifact \($name) of \($job) has one name for several entries of its matrix";

# The release and the kit are kept whenever they were packed, and the kit's Windows jobs run whenever it was.
def kit_kept:
  ["release", "test-kit"][] as $artifact
  | [steps_of("release") | uploads | select(.with.name == $artifact)]
  | if length == 0 then "kit-kept: the release job does not keep the \($artifact) artifact"
    elif any(.[]; (.if | expr) != "!cancelled()") then
      "kit-kept: the \($artifact) artifact is not kept whenever it was packed"
    else empty end;
def kit_job_runs:
  holds((.jobs."windows-kit".if | expr) == "!cancelled()";
    "kit-job-runs: the kit's Windows job does not run after a Linux failure"),
  holds((.jobs."windows-kit".needs | as_list) == ["release"];
    "kit-job-runs: the kit's Windows job does not wait for the job that packs the kit (and that one alone)");

# The test command's JUnit report is kept whenever the Linux job ran, a failed step's included.
def junit_kept:
  [steps_of("linux") | uploads
    | select(.with.path | tostring | split("\n") | any(sub("^\\s*(\\./)?"; "") | sub("\\s*$"; "")
      | . == "build/test-command/junit.xml"))]
  | if length == 0 then "junit-kept: the linux job does not keep build/test-command/junit.xml"
    elif any(.[]; (.if | expr) | IN("!cancelled()", "always()") | not) then
      "junit-kept: the linux job does not keep its JUnit report when a step failed"
    else empty end;

# The Windows jobs but the kit's build and test as a Windows engineer does: a step's last command (an exit with
# its status aside) is "cmake --workflow --preset NAME" alone (or --preset=NAME), NAME a workflow preset of
# CMakePresets.json that builds and tests, or a matrix key whose every entry names one; and every workflow
# preset named windows-* runs in one of them.
def last_command:
  split("\n") | map(select(test("\\S") and (test("^\\s*#") | not))
    | select(test("^\\s*exit\\s+\\$LASTEXITCODE\\s*$"; "i") | not)) | last // "";
def workflow_preset:
  gsub("\\$\\{\\{\\s*(?<e>[^}]*?)\\s*\\}\\}"; "${{\(.e | gsub("\\s"; ""))}}")
  | [splits("\\s+") | select(. != "") | gsub("^[\"']|[\"']$"; "")] as $words
  | select(($words[0] // "" | test("^cmake(\\.exe)?$"; "i")) and ($words | index(["--workflow"])))
  | ($words | index(["--preset"])) as $at
  | if $at then [$words[$at + 1] // ""] else [$words[] | select(startswith("--preset=")) | ltrimstr("--preset=")] end
  # Words that are no option but the preset's name make it another command line (|| true, a pipe, a second one).
  | select(length == 1 and ([$words[1:][] | select(startswith("-") | not)] == if $at then . else [] end)) | .[0];
def matrix_values($matrix):
  if test("^\\$\\{\\{matrix\\.[A-Za-z0-9_-]+\\}\\}$") then
    (ltrimstr("${{matrix.") | rtrimstr("}}")) as $key
    | if $matrix[$key] != null then $matrix[$key] | as_list[] else ($matrix.include // [])[] | .[$key] end
  else . end;
def tests_there:
  . as $name | [$presets.workflowPresets // [] | .[] | select(.name == $name) | .steps // [] | map(.type)]
  | any(.[]; index("build") and index("test"));
def windows_jobs: .jobs | to_entries[] | select(.value | is_windows) | select(.key != "windows-kit");
def workflows_run: .value as $job | [$job.steps // [] | .[] | runs | last_command | workflow_preset
  | matrix_values($job.strategy.matrix // {})];
def windows_tests:
  (windows_jobs | .key as $job | workflows_run
    | if length == 0 then "windows-tests: \($job) does not run a preset's workflow (cmake --workflow --preset NAME)"
      else .[] | select(tests_there | not)
        | "windows-tests: \($job) runs \(tojson), which is no workflow preset that builds and tests"
      end),
  ([windows_jobs | workflows_run[]] as $run
    | $presets.workflowPresets // [] | .[] | .name | select(startswith("windows-"))
    | select(. as $name | $run | index([$name]) | not)
    | "windows-tests: no Windows job runs the workflow preset \(.)");

# On a failure each Windows job keeps a picture of the desktop and the window in front; the kit's job keeps its
# runner's report always; the native jobs keep ctest's log, in the one folder they keep.
def failure_report:
  .jobs | to_entries[] | select(.value | is_windows) | .key as $job | [.value.steps // [] | .[]] as $steps
  | ([$steps[] | select(runs | test("desktop-report\\.ps1")) | select((.if | expr) == "failure()")]
     | some("failure-report: \($job) does not take a picture of the desktop and the foreground window on a failure")),
    ([$steps[] | uploads | select(.with.path | tostring | test("why"))]
     | some("failure-report: \($job) does not keep the desktop report"));
def kit_report:
  ([steps_of("windows-kit") | uploads | select((.if | expr) == "always()") | select(.with.path | tostring | test("why"))]
    | some("kit-report: windows-kit does not keep the kit's report always")),
  ([steps_of("windows-kit") | runs | select(test("run-tests\\.cmd")) | select(test("why/kit-report\\.txt"))]
    | some("kit-report: windows-kit does not write the kit's report where it is kept"));
def ctest_log:
  windows_jobs | .key as $job | [.value.steps // [] | .[]] as $steps
  | ([$steps[] | runs | select(test("desktop-report\\.ps1")) | select(test("-Also build/"))]
      | some("ctest-log: \($job) does not keep ctest's LastTest.log")),
    ([$steps[] | uploads | select(.with.path | tostring | test("Testing/Temporary"))]
      | holds(length == 0; "ctest-log: \($job) uploads from two trees (the build folder and the report's)"));

pins, default_permissions, write_permissions, publish_permissions, publish_on_tags, publish_checks_tag,
publish_needs_tests, continue_on_error, container_locale, reg_add, upload_overwrite, upload_apart, kit_kept,
kit_job_runs, junit_kept, windows_tests, failure_report, kit_report, ctest_log
