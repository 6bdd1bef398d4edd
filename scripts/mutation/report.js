// Checks a mutation report against mutation-testing-report-schema and writes the page that
// mutation-testing-elements makes of it: one HTML file, the elements' bundle and the report inside it, so that it
// opens from a file with no network. Exits 1, naming each fault, when the report does not fit the schema.
//   node report.js REPORT.json PAGE.html
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const Ajv = require("ajv");
const addFormats = require("ajv-formats");

const [reportPath, pagePath] = process.argv.slice(2);
const modules = path.join(__dirname, "node_modules");
const schema = JSON.parse(
  fs.readFileSync(path.join(modules, "mutation-testing-report-schema", "dist", "src",
    "mutation-testing-report-schema.json"), "utf8"));
const report = JSON.parse(fs.readFileSync(reportPath, "utf8"));
const ajv = new Ajv({ allErrors: true, strict: false });
addFormats(ajv);
const validate = ajv.compile(schema);
if (!validate(report)) {
  for (const e of validate.errors) console.error(`${e.instancePath || "/"}: ${e.message}`);
  process.exit(1);
}
const bundle = fs.readFileSync(path.join(modules, "mutation-testing-elements", "dist", "mutation-test-elements.js"),
  "utf8");
// Inside a script element nothing may read as its end tag; "<\/" is the same text to the script.
const inline = (text) => text.replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
const page = `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Vantle: mutation sweep</title>
<script>${inline(bundle)}</script>
</head>
<body>
<mutation-test-report-app title-postfix="Vantle">Your browser does not run the report's script.</mutation-test-report-app>
<script>
document.querySelector("mutation-test-report-app").report = ${inline(JSON.stringify(report))};
</script>
</body>
</html>
`;
fs.writeFileSync(pagePath, page);
