# The properties that keep the CI workflow safe and a failed run readable, read from the workflow as data (the
# JSON that yq makes of its YAML), so that neither its layout, quoting, comments nor key order can hide or fake one.
# Each property is one query over every job it concerns, and prints a line for each place that lacks it:
# "PROPERTY: what is wrong". scripts/lint runs it (jq -r -f) and proves each property on edits that break it.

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
# A value that is "true" in any of its spellings, expressions included.
def truthy: . == true or (type == "string" and (expr | ascii_downcase) == "true");
def as_list: if type == "array" then . else [.] end;
def is_windows: (."runs-on" | tostring | test("windows")) or
  ((.strategy.matrix.image // [] | as_list) | any(tostring | test("windows")));

# The workflow's default is read-only: contents: read, and nothing else.
def default_permissions:
  if .permissions != {"contents": "read"} then
    "default-permissions: the workflow's default permissions are \(.permissions | tojson), not {\"contents\":\"read\"}"
  else empty end;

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
  if .jobs.publish.permissions != {"contents": "write", "id-token": "write", "attestations": "write"} then
    "publish-permissions: publish's permissions are \(.jobs.publish.permissions | tojson), not contents, id-token and attestations: write"
  else empty end;

# A release is published from a tag alone, and only when the tag is the project's version.
def publish_on_tags:
  if (.jobs.publish.if | expr) != "github.ref_type == 'tag'" then
    "publish-on-tags: publish runs on \(.jobs.publish.if | tojson), not on tags alone"
  else empty end;
def publish_checks_tag:
  if [steps_of("publish") | runs | select(test("scripts/version") and test("exit 1"))] | length == 0 then
    "publish-checks-tag: publish does not check that the tag is the project's version"
  else empty end;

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
  steps | select(.step | uses | startswith("actions/upload-artifact@"))
  | select(.step.with.overwrite | truthy | not)
  | "upload-overwrite: an upload of \(.job) does not overwrite on a re-run (\(.step.name // .step.with.name))";

# The release and the kit are kept whenever they were packed, and the kit's Windows jobs run whenever it was.
def kit_kept:
  ["release", "test-kit"][] as $artifact
  | [steps_of("release") | select(uses | startswith("actions/upload-artifact@")) | select(.with.name == $artifact)]
  | if length == 0 then "kit-kept: the release job does not keep the \($artifact) artifact"
    elif any(.[]; (.if | expr) != "!cancelled()") then
      "kit-kept: the \($artifact) artifact is not kept whenever it was packed"
    else empty end;
def kit_job_runs:
  (if (.jobs."windows-kit".if | expr) != "!cancelled()" then
    "kit-job-runs: the kit's Windows job does not run after a Linux failure"
  else empty end),
  (if (.jobs."windows-kit".needs | as_list) != ["release"] then
    "kit-job-runs: the kit's Windows job does not wait for the job that packs the kit (and that one alone)"
  else empty end);

# On a failure each Windows job keeps what a person needs to see why: a picture of the desktop and the window in
# front, kept as an artifact; the kit's job keeps its runner's report always; the native jobs ctest's log, in the
# one folder they keep.
def failure_report:
  .jobs | to_entries[] | select(.value | is_windows) | .key as $job | [.value.steps // [] | .[]] as $steps
  | (if [$steps[] | select(runs | test("desktop-report\\.ps1")) | select((.if | expr) == "failure()")] | length == 0
     then "failure-report: \($job) does not take a picture of the desktop and the foreground window on a failure"
     else empty end),
    (if [$steps[] | select(uses | startswith("actions/upload-artifact@")) | select(.with.path | tostring | test("why"))]
       | length == 0 then "failure-report: \($job) does not keep the desktop report"
     else empty end);
def kit_report:
  ([steps_of("windows-kit") | select(uses | startswith("actions/upload-artifact@"))
    | select((.if | expr) == "always()") | select(.with.path | tostring | test("why"))]
    | if length == 0 then "kit-report: windows-kit does not keep the kit's report always" else empty end),
  ([steps_of("windows-kit") | runs | select(test("run-tests\\.cmd")) | select(test("why/kit-report\\.txt"))]
    | if length == 0 then "kit-report: windows-kit does not write the kit's report where it is kept" else empty end);
def ctest_log:
  .jobs | to_entries[] | select(.value | is_windows) | select(.key != "windows-kit") | .key as $job
  | [.value.steps // [] | .[]] as $steps
  | (if [$steps[] | runs | select(test("desktop-report\\.ps1")) | select(test("-Also build/"))] | length == 0 then
      "ctest-log: \($job) does not keep ctest's LastTest.log"
    else empty end),
    (if [$steps[] | select(uses | startswith("actions/upload-artifact@"))
        | select(.with.path | tostring | test("Testing/Temporary"))] | length > 0 then
      "ctest-log: \($job) uploads from two trees (the build folder and the report's)"
    else empty end);

default_permissions, write_permissions, publish_permissions, publish_on_tags, publish_checks_tag,
publish_needs_tests, continue_on_error, container_locale, reg_add, upload_overwrite, kit_kept, kit_job_runs,
failure_report, kit_report, ctest_log
