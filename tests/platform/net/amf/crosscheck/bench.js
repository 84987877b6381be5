'use strict';
// Times amf3-ts decoding the AMF3 bytes of a file; prints the min and median
// milliseconds of 9 runs.
const fs = require('fs');
const { AMF3 } = require('amf3-ts');

const bytes = Array.from(fs.readFileSync(process.argv[2]));
const times = [];
for (let i = 0; i < 9; i++) {
  const start = process.hrtime.bigint();
  AMF3.parse(bytes);
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
process.stdout.write(`${times[0]} ${times[Math.floor(times.length / 2)]}\n`);
