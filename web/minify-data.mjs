// Copies the set-up data for the page with the JSON written compactly (the files a person edits
// keep their layout): the page downloads less.
// Usage: node minify-data.mjs SOURCE_DIR TARGET_DIR
import fs from "node:fs";
import path from "node:path";

const [source, target] = process.argv.slice(2);
fs.rmSync(target, { recursive: true, force: true });
for (const entry of fs.readdirSync(source, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile() || !entry.name.endsWith(".json")) continue;
    const from = path.join(entry.parentPath ?? entry.path, entry.name);
    const to = path.join(target, path.relative(source, from));
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.writeFileSync(to, JSON.stringify(JSON.parse(fs.readFileSync(from, "utf8"))));
}
